<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>Texts</name>
    <message>
        <source>一</source>
        <translation>一</translation>
    </message>
    <message>
        <source>二</source>
        <translation>二</translation>
    </message>
    <message>
        <source>三</source>
        <translation>三</translation>
    </message>
    <message>
        <source>四</source>
        <translation>四</translation>
    </message>
    <message>
        <source>诨名</source>
        <translation>諢名</translation>
    </message>
    <message>
        <source>等级</source>
        <translation>等級</translation>
    </message>
    <message>
        <source>经验</source>
        <translation>經驗</translation>
    </message>
    <message>
        <source>体力</source>
        <translation>體力</translation>
    </message>
    <message>
        <source>气力</source>
        <translation>氣力</translation>
    </message>
    <message>
        <source>攻击</source>
        <translation>攻擊</translation>
    </message>
    <message>
        <source>防御</source>
        <translation>防禦</translation>
    </message>
    <message>
        <source>命中</source>
        <translation>命中</translation>
    </message>
    <message>
        <source>敏捷</source>
        <translation>敏捷</translation>
    </message>
    <message>
        <source>必杀</source>
        <translation>必殺</translation>
    </message>
    <message>
        <source>文件太大：%1（%2字节）</source>
        <translation>檔案太大：%1（%2位元組）</translation>
    </message>
    <message>
        <source>青崖群侠记---存档修改器1.0   BY：木栎</source>
        <translation>青崖群俠記---存檔修改器1.0   BY：木櫟</translation>
    </message>
    <message>
        <source>信息：</source>
        <translation>訊息：</translation>
    </message>
    <message>
        <source>诨名：%1<byte value="xd"/>
等级：%2<byte value="xd"/>
经验：%3/%4<byte value="xd"/>
体力：%5/%6<byte value="xd"/>
气力：%7/%8</source>
        <translation>諢名：%1<byte value="xd"/>
等級：%2<byte value="xd"/>
經驗：%3/%4<byte value="xd"/>
體力：%5/%6<byte value="xd"/>
氣力：%7/%8</translation>
    </message>
    <message>
        <source>攻击：%1<byte value="xd"/>
防御：%2<byte value="xd"/>
命中：%3<byte value="xd"/>
敏捷：%4<byte value="xd"/>
必杀：%5</source>
        <translation>攻擊：%1<byte value="xd"/>
防禦：%2<byte value="xd"/>
命中：%3<byte value="xd"/>
敏捷：%4<byte value="xd"/>
必殺：%5</translation>
    </message>
    <message>
        <source>诨名：<byte value="xd"/>
等级：<byte value="xd"/>
经验：/<byte value="xd"/>
体力：/<byte value="xd"/>
气力：/</source>
        <translation>諢名：<byte value="xd"/>
等級：<byte value="xd"/>
經驗：/<byte value="xd"/>
體力：/<byte value="xd"/>
氣力：/</translation>
    </message>
    <message>
        <source>攻击：<byte value="xd"/>
防御：<byte value="xd"/>
命中：<byte value="xd"/>
敏捷：<byte value="xd"/>
必杀：</source>
        <translation>攻擊：<byte value="xd"/>
防禦：<byte value="xd"/>
命中：<byte value="xd"/>
敏捷：<byte value="xd"/>
必殺：</translation>
    </message>
    <message>
        <source>请选择要修改的人物信息</source>
        <translation>請選擇要修改的人物資料</translation>
    </message>
    <message>
        <source>没有找到此人物！！</source>
        <translation>找不到此人物！！</translation>
    </message>
    <message>
        <source>此存档里没有这个人物</source>
        <translation>存檔中沒有這個人物</translation>
    </message>
    <message>
        <source>修改成功！！</source>
        <translation>修改成功！！</translation>
    </message>
    <message>
        <source>无法读取存档文件：%1</source>
        <translation>無法讀取存檔：%1</translation>
    </message>
    <message>
        <source>没有找到道具文件%1<byte value="xd"/>
请检查游戏的完整性！</source>
        <translation>找不到道具檔案：%1<byte value="xd"/>
請檢查遊戲是否完整！</translation>
    </message>
    <message>
        <source>无法读取道具文件：%1<byte value="xd"/>
请检查游戏的完整性！</source>
        <translation>無法讀取道具檔案：%1<byte value="xd"/>
請檢查遊戲是否完整！</translation>
    </message>
    <message>
        <source><byte value="xd"/>
这不是本游戏的存档，没有打开。</source>
        <translation><byte value="xd"/>
這不是本遊戲的存檔，因此未開啟。</translation>
    </message>
    <message>
        <source><byte value="xd"/>
请检查游戏的完整性！</source>
        <translation><byte value="xd"/>
請檢查遊戲是否完整！</translation>
    </message>
    <message>
        <source>所选存档在受系统保护的 Program Files 文件夹里：<byte value="xd"/>
%1<byte value="xd"/>
游戏实际读写的是 Windows 另存在 VirtualStore 里的副本：<byte value="xd"/>
%2<byte value="xd"/>
是否改为打开这个副本？</source>
        <translation>所選存檔在受系統保護的 Program Files 資料夾中：<byte value="xd"/>
%1<byte value="xd"/>
遊戲實際讀寫的是 Windows 另存在 VirtualStore 中的副本：<byte value="xd"/>
%2<byte value="xd"/>
是否改為開啟這個副本？</translation>
    </message>
    <message>
        <source>金钱必须是数字，存档没有修改。</source>
        <translation>金錢必須是數字，存檔未修改。</translation>
    </message>
    <message>
        <source>金钱不能为负数，存档没有修改。</source>
        <translation>金錢不能為負數，存檔未修改。</translation>
    </message>
    <message>
        <source>金钱不能超过4294967295，存档没有修改。</source>
        <translation>金錢不能超過4294967295，存檔未修改。</translation>
    </message>
    <message>
        <source>此存档里没有找到这个人物，请重新选择人物，存档没有修改。</source>
        <translation>此存檔裡找不到這個人物，請重新選擇人物，存檔未修改。</translation>
    </message>
    <message>
        <source>存档文件已被其他程序替换，请重新打开存档，存档没有修改。</source>
        <translation>存檔已被其他程式取代，請重新開啟存檔，存檔未修改。</translation>
    </message>
    <message>
        <source>第%1格物品的道具数据不完整，存档没有修改。</source>
        <translation>第%1格物品的道具資料不完整，存檔未修改。</translation>
    </message>
    <message>
        <source>存档在这个人物的数据中间就结束了，无法写入第%1格物品，存档没有修改。</source>
        <translation>存檔在這個人物的資料中間就結束了，無法寫入第%1格物品，存檔未修改。</translation>
    </message>
    <message>
        <source>存档在这个人物的数据中间就结束了，无法写入%1，存档没有修改。</source>
        <translation>存檔在這個人物的資料中間就結束了，無法寫入%1，存檔未修改。</translation>
    </message>
    <message>
        <source>请先打开存档，存档没有修改。</source>
        <translation>請先開啟存檔，存檔未修改。</translation>
    </message>
    <message>
        <source>存档已被其他程序改动或无法读取，请重新打开存档，存档没有修改。</source>
        <translation>存檔已被其他程式變更或無法讀取，請重新開啟存檔，存檔未修改。</translation>
    </message>
    <message>
        <source>存档太短，没有金钱数据，存档没有修改。</source>
        <translation>存檔太短，沒有金錢資料，存檔未修改。</translation>
    </message>
    <message>
        <source>存档大小不符，存档没有修改。</source>
        <translation>存檔大小不符，存檔未修改。</translation>
    </message>
    <message>
        <source>无法创建备份文件，存档没有修改。</source>
        <translation>無法建立備份檔案，存檔未修改。</translation>
    </message>
    <message>
        <source>无法打开存档文件（可能是只读或已被删除），存档没有修改。</source>
        <translation>無法開啟存檔（可能是唯讀或已被刪除），存檔未修改。</translation>
    </message>
    <message>
        <source>写入存档失败，已恢复原来的内容！</source>
        <translation>寫入存檔失敗，已改回原來的內容！</translation>
    </message>
    <message>
        <source>写入存档失败，存档可能已损坏！请用菜单的“恢复备份”还原备份文件：%1</source>
        <translation>寫入存檔失敗，存檔可能已損壞！請用選單中的「還原備份」還原備份檔案：%1</translation>
    </message>
    <message>
        <source>写入后读回的内容与写入的不一致，请检查存档，或用菜单的“恢复备份”还原备份文件：%1</source>
        <translation>寫入後讀回的內容與寫入的不一致，請檢查存檔，或用選單中的「還原備份」還原備份檔案：%1</translation>
    </message>
    <message>
        <source>存档已修改，但内存不足，修改后的存档没有显示出来，请重新打开存档！备份文件：%1</source>
        <translation>存檔已修改，但記憶體不足，無法顯示修改後的存檔，請重新開啟存檔！備份檔案：%1</translation>
    </message>
    <message>
        <source><byte value="xd"/>
金钱：%1 → %2</source>
        <translation><byte value="xd"/>
金錢：%1 → %2</translation>
    </message>
    <message>
        <source><byte value="xd"/>
备份文件：%1</source>
        <translation><byte value="xd"/>
備份檔案：%1</translation>
    </message>
    <message>
        <source>恢复备份</source>
        <translation>還原備份</translation>
    </message>
    <message>
        <source>选择要恢复的备份（最新的在最上面）：</source>
        <translation>選擇要還原的備份（最新的在最上面）：</translation>
    </message>
    <message>
        <source>备份时间</source>
        <translation>備份時間</translation>
    </message>
    <message>
        <source>大小</source>
        <translation>大小</translation>
    </message>
    <message>
        <source>文件名</source>
        <translation>檔名</translation>
    </message>
    <message>
        <source>恢复</source>
        <translation>還原</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>是</source>
        <translation>是</translation>
    </message>
    <message>
        <source>否</source>
        <translation>否</translation>
    </message>
    <message>
        <source>%1年%2月%3日 %4:%5:%6</source>
        <translation>%1年%2月%3日 %4:%5:%6</translation>
    </message>
    <message>
        <source>%1字节</source>
        <translation>%1位元組</translation>
    </message>
    <message>
        <source>这个存档没有可以恢复的备份：修改器只恢复它为这个存档做的、大小与存档相同的备份。</source>
        <translation>這個存檔沒有可以還原的備份：修改器只還原它為這個存檔做的、大小與存檔相同的備份。</translation>
    </message>
    <message>
        <source>无法读取备份文件“%1”，存档没有修改。</source>
        <translation>無法讀取備份檔案「%1」，存檔未修改。</translation>
    </message>
    <message>
        <source>备份文件“%1”的大小（%2字节）与存档不同，不能恢复，存档没有修改。</source>
        <translation>備份檔案「%1」的大小（%2位元組）與存檔不同，無法還原，存檔未修改。</translation>
    </message>
    <message>
        <source>已恢复备份：%1<byte value="xd"/>
恢复前的存档已备份为：%2</source>
        <translation>已還原備份：%1<byte value="xd"/>
還原前的存檔已備份為：%2</translation>
    </message>
    <message>
        <source><byte value="xd"/>
内存不足，恢复后的存档没有显示出来，请重新打开存档！</source>
        <translation><byte value="xd"/>
記憶體不足，無法顯示還原後的存檔，請重新開啟存檔！</translation>
    </message>
    <message>
        <source>内存不足，操作没有完成，存档没有修改。</source>
        <translation>記憶體不足，操作未完成，存檔未修改。</translation>
    </message>
    <message>
        <source>找不到繁简中文转换表所在的 %1 文件夹，修改器无法启动！<byte value="xd"/>
%2<byte value="xd"/>
请把下载的 zip 文件整个解压到一个文件夹里（不要在压缩包里直接运行），<byte value="xd"/>
让 %1 文件夹和 save-editor.exe 留在一起，再运行解压出来的 save-editor.exe。</source>
        <translation>找不到繁簡中文轉換表所在的 %1 資料夾，修改器無法啟動！<byte value="xd"/>
%2<byte value="xd"/>
請把下載的 zip 檔整個解壓縮到一個資料夾裡（不要在壓縮檔裡直接執行），<byte value="xd"/>
讓 %1 資料夾和 save-editor.exe 放在一起，再執行解壓縮出來的 save-editor.exe。</translation>
    </message>
    <message>
        <source>%1 文件夹里的繁简中文转换表无法加载，修改器无法启动！<byte value="xd"/>
%2<byte value="xd"/>
请重新下载 zip 文件，整个解压后再运行 save-editor.exe。<byte value="xd"/>
%3</source>
        <translation>%1 資料夾裡的繁簡中文轉換表無法載入，修改器無法啟動！<byte value="xd"/>
%2<byte value="xd"/>
請重新下載 zip 檔，整個解壓縮後再執行 save-editor.exe。<byte value="xd"/>
%3</translation>
    </message>
    <message>
        <source>存档所在的文件夹受系统保护，只有管理员才能写入，存档没有修改。<byte value="xd"/>
请把整个游戏复制到自己的文件夹里（例如 D:\游戏，不要放在 Program Files 下），<byte value="xd"/>
从那里运行游戏，再用修改器打开那里的存档。</source>
        <translation>存檔所在的資料夾受系統保護，只有系統管理員才能寫入，存檔未修改。<byte value="xd"/>
請把整個遊戲複製到自己的資料夾裡（例如 D:\遊戲，不要放在 Program Files 底下），<byte value="xd"/>
從那裡執行遊戲，再用修改器開啟那裡的存檔。</translation>
    </message>
    <message>
        <source>无法加载繁简中文转换表，修改器无法启动！<byte value="xd"/>
请安装 libopencc-data 软件包（例如 sudo apt install libopencc-data）。<byte value="xd"/>
%1</source>
        <translation>無法載入繁簡中文轉換表，修改器無法啟動！<byte value="xd"/>
請安裝 libopencc-data 套件（例如 sudo apt install libopencc-data）。<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>古武术秘籍：记载着失传武术的武学宝典（使用后领悟隐藏必杀技）<byte value="xd"/>
<byte value="xd"/>
孔明兵法：参阅者攻、防、命、敏四属性各提升5点（出售可得8000钱）<byte value="xd"/>
<byte value="xd"/>
威儿钢药酒：3回合内攻、防、命、敏四属性提升255点<byte value="xd"/>
<byte value="xd"/>
神力万灵丹：3回合内必杀率提升为100%<byte value="xd"/>
<byte value="xd"/>
疾风万灵丹：3回合内移动力加3<byte value="xd"/>
<byte value="xd"/>
生辰纲：出售可得20000钱<byte value="xd"/>
<byte value="xd"/>
金蚕蛊毒粉：3回合内攻击附加20%中毒效果（不要看介绍，此物有程序bug：使用后自身会中毒）<byte value="xd"/>
<byte value="xd"/>
{既然此物没用，玩什么要写出来？因为它是游戏BUG啊}<byte value="xd"/>
<byte value="xd"/>
道具里有一些没有名字的，猜测是游戏预留的道具位，无视就好了</source>
        <translation>古武術秘籍：記載著失傳武術的武學寶典（使用後領悟隱藏必殺技）<byte value="xd"/>
<byte value="xd"/>
孔明兵法：參閱者攻、防、命、敏四屬性各提升5點（出售可得8000錢）<byte value="xd"/>
<byte value="xd"/>
威兒鋼藥酒：3回合內攻、防、命、敏四屬性提升255點<byte value="xd"/>
<byte value="xd"/>
神力萬靈丹：3回合內必殺率提升為100%<byte value="xd"/>
<byte value="xd"/>
疾風萬靈丹：3回合內移動力加3<byte value="xd"/>
<byte value="xd"/>
生辰綱：出售可得20000錢<byte value="xd"/>
<byte value="xd"/>
金蠶蠱毒粉：3回合內攻擊附加20%中毒效果（別相信道具說明，此物有程式bug：使用後自身會中毒）<byte value="xd"/>
<byte value="xd"/>
（既然此物沒用，為什麼還要寫出來？因為它是遊戲的bug啊）<byte value="xd"/>
<byte value="xd"/>
道具裡有一些沒有名字的，猜測是遊戲預留的道具欄位，忽略就好了</translation>
    </message>
    <message>
        <source>这么老的游戏，这么好玩的游戏<byte value="xd"/>
作者居然在网上找不到修改器，于是此程序就诞生了！<byte value="xd"/>
<byte value="xd"/>
技巧1：人物可以装备任何武器和防具，<byte value="xd"/>
<byte value="xd"/>
技巧2：只要此地图有这个人物，就可以进行修改，比如第一关第一回合武龍没出场时，就可以对他进行修改了，一个自带【精钢刺拳】的武龍即将出场！<byte value="xd"/>
<byte value="xd"/>
说明：为什么只能修改物品栏而不能直接修改装备栏？因为就算修改了，游戏数据也不会生效的<byte value="xd"/>
<byte value="xd"/>
注意：主角的名字不可更改，一定要用默认的名字才行！<byte value="xd"/>
<byte value="xd"/>
其实人物的各种数据都可改，但是改太BT了就没意思了，所以只做了道具、金钱和人物属性的功能<byte value="xd"/>
<byte value="xd"/>
问题反馈：请到本项目的问题跟踪页面（issues）提交<byte value="xd"/>
<byte value="xd"/>
制作时间：2026年12月</source>
        <translation>這麼老的遊戲，這麼好玩的遊戲<byte value="xd"/>
作者居然在網路上找不到修改器，於是此程式就誕生了！<byte value="xd"/>
<byte value="xd"/>
技巧1：人物可以裝備任何武器和防具。<byte value="xd"/>
<byte value="xd"/>
技巧2：只要此地圖有這個人物，就可以進行修改，比如第一關第一回合武龍沒出場時，就可以對他進行修改了，一個身上帶著【精鋼刺拳】的武龍即將出場！<byte value="xd"/>
<byte value="xd"/>
說明：為什麼只能修改物品欄而不能直接修改裝備欄？因為就算修改了，遊戲資料也不會生效的<byte value="xd"/>
<byte value="xd"/>
注意：主角的名字不可更改，一定要用預設的名字才行！<byte value="xd"/>
<byte value="xd"/>
其實人物的各種資料都可改，但是改得太誇張就沒意思了，所以只做了道具、金錢和人物屬性的功能<byte value="xd"/>
<byte value="xd"/>
問題回報：請到本專案的問題追蹤頁面（issues）提交<byte value="xd"/>
<byte value="xd"/>
製作時間：2026年12月</translation>
    </message>
    <message>
        <source>%1（斜杠前）</source>
        <translation>%1（斜線前）</translation>
    </message>
    <message>
        <source>%1（斜杠后）</source>
        <translation>%1（斜線後）</translation>
    </message>
    <message>
        <source>%1不能超过%2，存档没有修改。</source>
        <translation>%1不能超過%2，存檔未修改。</translation>
    </message>
    <message>
        <source>物品、金钱和属性都没有改动，存档没有修改。</source>
        <translation>物品、金錢和屬性都沒有變更，存檔未修改。</translation>
    </message>
    <message>
        <source><byte value="xd"/>
%1：%2 → %3</source>
        <translation><byte value="xd"/>
%1：%2 → %3</translation>
    </message>
    <message>
        <source>修改属性：%1</source>
        <translation>修改屬性：%1</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>游戏的字库里没有诨名中的“%1”字，无法写入存档，请换一个字！</source>
        <translation>遊戲的字集中沒有諢名裡的「%1」字，無法寫入存檔，請換一個字！</translation>
    </message>
    <message>
        <source>诨名太长：写入存档需要%1个字节，最多只能8个字节（4个汉字），请改短一些！</source>
        <translation>諢名太長：寫入存檔需要%1個位元組，最多只能8個位元組（4個中文字），請改短一些！</translation>
    </message>
    <message>
        <source>%1（找不到存档）</source>
        <translation>%1（找不到存檔）</translation>
    </message>
    <message>
        <source>%1（存档太短）</source>
        <translation>%1（存檔太短）</translation>
    </message>
    <message>
        <source>%1（存档太大）</source>
        <translation>%1（存檔太大）</translation>
    </message>
    <message>
        <source>%1（已重新读取）</source>
        <translation>%1（已重新讀取）</translation>
    </message>
    <message>
        <source>%1（已无此人物）</source>
        <translation>%1（已無此人物）</translation>
    </message>
    <message>
        <source>%1（变成文件夹）</source>
        <translation>%1（變成資料夾）</translation>
    </message>
    <message>
        <source>%1（已变成链接）</source>
        <translation>%1（已變成連結）</translation>
    </message>
    <message>
        <source>%1（不是文件）</source>
        <translation>%1（不是檔案）</translation>
    </message>
    <message>
        <source>%1（无法读取）</source>
        <translation>%1（無法讀取）</translation>
    </message>
    <message>
        <source>暂时不能修改，存档回来后会自动重新读取。</source>
        <translation>暫時無法修改，存檔恢復後會自動重新讀取。</translation>
    </message>
    <message>
        <source>%1<byte value="xd"/>
游戏已改写存档，修改器已重新读取；还没写入的改动仍在，按“修改”写到新的存档上。</source>
        <translation>%1<byte value="xd"/>
遊戲已改寫存檔，修改器已重新讀取；尚未寫入的變更仍在，按「修改」寫到新的存檔上。</translation>
    </message>
    <message>
        <source>%1<byte value="xd"/>
游戏已改写存档，新的存档里已没有这个人物。</source>
        <translation>%1<byte value="xd"/>
遊戲已改寫存檔，新的存檔裡已沒有這個人物。</translation>
    </message>
    <message>
        <source>%1<byte value="xd"/>
找不到存档，%2</source>
        <translation>%1<byte value="xd"/>
找不到存檔，%2</translation>
    </message>
    <message>
        <source>%1<byte value="xd"/>
存档已变成文件夹，%2</source>
        <translation>%1<byte value="xd"/>
存檔已變成資料夾，%2</translation>
    </message>
    <message>
        <source>%1<byte value="xd"/>
存档已变成链接，修改器不读取链接，%2</source>
        <translation>%1<byte value="xd"/>
存檔已變成連結，修改器不讀取連結，%2</translation>
    </message>
    <message>
        <source>%1<byte value="xd"/>
存档现在不是普通文件，%2</source>
        <translation>%1<byte value="xd"/>
存檔現在不是一般檔案，%2</translation>
    </message>
    <message>
        <source>%1<byte value="xd"/>
存档无法读取，%2</source>
        <translation>%1<byte value="xd"/>
存檔無法讀取，%2</translation>
    </message>
    <message>
        <source>%1<byte value="xd"/>
存档太短，不是完整的存档，%2</source>
        <translation>%1<byte value="xd"/>
存檔太短，不是完整的存檔，%2</translation>
    </message>
    <message>
        <source>%1<byte value="xd"/>
存档太大，不是这个游戏的存档，%2</source>
        <translation>%1<byte value="xd"/>
存檔太大，不是這個遊戲的存檔，%2</translation>
    </message>
    <message>
        <source>诨名只能用游戏字库里有的字，最多8个字节（4个汉字），也不能包含人物名称，存档没有修改。</source>
        <translation>諢名只能用遊戲字集中有的字，最多8個位元組（4個中文字），也不能包含人物名稱，存檔未修改。</translation>
    </message>
    <message>
        <source>诨名不能包含人物名称“%1”：修改器和游戏是按名字寻找人物的，会找错人！</source>
        <translation>諢名不能包含人物名稱「%1」：修改器和遊戲是按名字尋找人物的，會找錯人！</translation>
    </message>
    <message>
        <source>游戏里显示为：%1</source>
        <translation>在遊戲中會顯示為：%1</translation>
    </message>
    <message>
        <source>存档刚被游戏（或其他程序）改写，修改器正在重新读取它，存档没有修改。<byte value="xd"/>
读取完后请再选一次“恢复备份”。</source>
        <translation>存檔剛被遊戲（或其他程式）改寫，修改器正在重新讀取，存檔未修改。<byte value="xd"/>
讀取完成後請再選一次「還原備份」。</translation>
    </message>
    <message>
        <source>存档刚被游戏（或其他程序）改写，修改器正在重新读取它，你的改动都保留着，存档没有修改。<byte value="xd"/>
读取完后请再按一次“修改”。</source>
        <translation>存檔剛被遊戲（或其他程式）改寫，修改器正在重新讀取，您的變更都保留著，存檔未修改。<byte value="xd"/>
讀取完成後請再按一次「修改」。</translation>
    </message>
    <message>
        <source>%1（写入存疑）</source>
        <translation>%1（寫入存疑）</translation>
    </message>
    <message>
        <source>%1<byte value="xd"/>
修改器写入这个存档时出了问题（写入失败或读回的内容不一致），现在无法确定存档的内容。窗口显示的是存档现在的内容，但不能再修改；请用菜单的“恢复备份”还原，或重新打开存档。</source>
        <translation>%1<byte value="xd"/>
修改器寫入這個存檔時出了問題（寫入失敗或讀回的內容不一致），現在無法確定存檔的內容。視窗顯示的是存檔現在的內容，但不能再修改；請用選單中的「還原備份」還原，或重新開啟存檔。</translation>
    </message>
    <message>
        <source>修改器上一次写入这个存档时出了问题，现在无法确定存档的内容，请先用菜单的“恢复备份”还原或重新打开存档，存档没有修改。</source>
        <translation>修改器上一次寫入這個存檔時出了問題，現在無法確定存檔的內容，請先用選單中的「還原備份」還原或重新開啟存檔，存檔未修改。</translation>
    </message>
    <message>
        <source>（空）</source>
        <translation>（空）</translation>
    </message>
    <message>
        <source>文件夹</source>
        <translation>資料夾</translation>
    </message>
    <message>
        <source>存档</source>
        <translation>存檔</translation>
    </message>
    <message>
        <source>还有改动没有写入存档，要放弃这些改动并关闭吗？</source>
        <translation>還有變更沒有寫入存檔，要放棄這些變更並關閉嗎？</translation>
    </message>
    <message>
        <source>放弃并关闭</source>
        <translation>放棄並關閉</translation>
    </message>
    <message>
        <source>存档在这个人物的数据中间就结束了：标着“—”的几项存档里没有，不能修改。</source>
        <translation>存檔在這個人物的資料中間就結束了：標示「—」的項目存檔裡沒有，無法修改。</translation>
    </message>
    <message>
        <source>存档在这个人物的数据中间就结束了：这一格存档里没有，不能放物品。</source>
        <translation>存檔在這個人物的資料中間就結束了：這一格存檔裡沒有，無法放入物品。</translation>
    </message>
    <message>
        <source>%1：不在道具列表里</source>
        <translation>%1：不在道具清單中</translation>
    </message>
    <message>
        <source><byte value="xd"/>
存档没有打开，原来的存档仍然打开着。</source>
        <translation><byte value="xd"/>
存檔未開啟，原本的存檔仍維持開啟。</translation>
    </message>
    <message>
        <source><byte value="xd"/>
存档没有打开。</source>
        <translation><byte value="xd"/>
存檔未開啟。</translation>
    </message>
    <message>
        <source><byte value="xd"/>
原来的存档仍然打开着。</source>
        <translation><byte value="xd"/>
原本的存檔仍維持開啟。</translation>
    </message>
    <message>
        <source>第%1格物品</source>
        <translation>第%1格物品</translation>
    </message>
    <message>
        <source><byte value="xd"/>
%1：%2 %3 → %4</source>
        <translation><byte value="xd"/>
%1：%2 %3 → %4</translation>
    </message>
    <message>
        <source>%1：%2</source>
        <translation>%1：%2</translation>
    </message>
    <message>
        <source>队伍一览</source>
        <translation>隊伍一覽</translation>
    </message>
    <message>
        <source>武器</source>
        <translation>武器</translation>
    </message>
    <message>
        <source>衣服</source>
        <translation>衣服</translation>
    </message>
    <message>
        <source>帽子</source>
        <translation>帽子</translation>
    </message>
    <message>
        <source>第一格物品</source>
        <translation>第一格物品</translation>
    </message>
    <message>
        <source>第二格物品</source>
        <translation>第二格物品</translation>
    </message>
    <message>
        <source>第三格物品</source>
        <translation>第三格物品</translation>
    </message>
    <message>
        <source>第四格物品</source>
        <translation>第四格物品</translation>
    </message>
    <message>
        <source>设为…</source>
        <translation>設為…</translation>
    </message>
    <message>
        <source>设为最大值</source>
        <translation>設為最大值</translation>
    </message>
    <message>
        <source>补满</source>
        <translation>補滿</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>復原</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>關閉</translation>
    </message>
    <message>
        <source>%1（0～%2）：</source>
        <translation>%1（0～%2）：</translation>
    </message>
    <message>
        <source>修改</source>
        <translation>修改</translation>
    </message>
    <message>
        <source>修改器写入这个存档时出了问题，现在无法确定存档的内容，不能再修改；请用菜单的“恢复备份”还原，或重新打开存档。</source>
        <translation>修改器寫入這個存檔時出了問題，現在無法確定存檔的內容，不能再修改；請用選單中的「還原備份」還原，或重新開啟存檔。</translation>
    </message>
    <message>
        <source>现在读不到这个存档，暂时不能修改；存档回来后会自动重新读取。</source>
        <translation>現在讀不到這個存檔，暫時無法修改；存檔恢復後會自動重新讀取。</translation>
    </message>
    <message>
        <source>%1最大为 %2</source>
        <translation>%1最大為 %2</translation>
    </message>
    <message>
        <source>还有改动没有写入存档，要放弃这些改动并打开 %1 吗？</source>
        <translation>還有變更沒有寫入存檔，要放棄這些變更並開啟 %1 嗎？</translation>
    </message>
    <message>
        <source>放弃并打开</source>
        <translation>放棄並開啟</translation>
    </message>
    <message>
        <source>存档一览</source>
        <translation>存檔一覽</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>時間</translation>
    </message>
    <message>
        <source>金钱</source>
        <translation>金錢</translation>
    </message>
    <message>
        <source>人物</source>
        <translation>人物</translation>
    </message>
    <message>
        <source>备份</source>
        <translation>備份</translation>
    </message>
    <message>
        <source>备注</source>
        <translation>備註</translation>
    </message>
    <message>
        <source>比较(&amp;C)</source>
        <translation>比較(&amp;C)</translation>
    </message>
    <message>
        <source>是文件夹</source>
        <translation>是資料夾</translation>
    </message>
    <message>
        <source>是链接，不读取</source>
        <translation>是連結，不讀取</translation>
    </message>
    <message>
        <source>不是普通文件</source>
        <translation>不是一般檔案</translation>
    </message>
    <message>
        <source>被其他程序锁定</source>
        <translation>被其他程式鎖定</translation>
    </message>
    <message>
        <source>无法读取</source>
        <translation>無法讀取</translation>
    </message>
    <message>
        <source>太短，不是存档</source>
        <translation>太短，不是存檔</translation>
    </message>
    <message>
        <source>太大，不是存档</source>
        <translation>太大，不是存檔</translation>
    </message>
    <message>
        <source>最新</source>
        <translation>最新</translation>
    </message>
    <message>
        <source>当前</source>
        <translation>目前</translation>
    </message>
    <message>
        <source>、</source>
        <translation>、</translation>
    </message>
    <message>
        <source>%1；%2</source>
        <translation>%1；%2</translation>
    </message>
    <message>
        <source>找不到</source>
        <translation>找不到</translation>
    </message>
    <message>
        <source>%1 与当前存档相同</source>
        <translation>%1 與目前的存檔相同</translation>
    </message>
    <message>
        <source>金钱：%1 → %2</source>
        <translation>金錢：%1 → %2</translation>
    </message>
    <message>
        <source>%1：只在当前存档里</source>
        <translation>%1：只在目前的存檔中</translation>
    </message>
    <message>
        <source>%1 里没有这个人物，没有可采用的。</source>
        <translation>%1 中沒有這個人物，沒有可採用的。</translation>
    </message>
    <message>
        <source>%1：只在 %2 里</source>
        <translation>%1：只在 %2 中</translation>
    </message>
    <message>
        <source>当前存档里没有这个人物，不能采用。</source>
        <translation>目前的存檔中沒有這個人物，無法採用。</translation>
    </message>
    <message>
        <source>%1：%2 %3 → %4</source>
        <translation>%1：%2 %3 → %4</translation>
    </message>
    <message>
        <source>武器、衣服和帽子只显示，不采用。</source>
        <translation>武器、衣服和帽子只顯示，不採用。</translation>
    </message>
    <message>
        <source>%1 与当前存档 %2 不同的地方（→ 前是当前存档的）：</source>
        <translation>%1 與目前的存檔 %2 不同之處（→ 前是目前存檔的值）：</translation>
    </message>
    <message>
        <source>无法比较 %1：%2</source>
        <translation>無法比較 %1：%2</translation>
    </message>
    <message>
        <source>比较存档</source>
        <translation>比較存檔</translation>
    </message>
    <message>
        <source>采用(&amp;T)</source>
        <translation>採用(&amp;T)</translation>
    </message>
    <message>
        <source>游戏刚存到 %1</source>
        <translation>遊戲剛存到 %1</translation>
    </message>
    <message>
        <source>%1<byte value="xd"/>
游戏刚把进度存到了 %2，不是现在打开的这个存档；要修改它，请在“存档一览”里打开。</source>
        <translation>%1<byte value="xd"/>
遊戲剛把進度存到了 %2，不是目前開啟的這個存檔；要修改它，請在「存檔一覽」中開啟。</translation>
    </message>
    <message>
        <source>与当前存档相同</source>
        <translation>與目前的存檔相同</translation>
    </message>
    <message>
        <source>与当前存档的不同</source>
        <translation>與目前存檔的不同</translation>
    </message>
    <message>
        <source>空的物品格和不在道具列表里的物品不采用，保留当前存档的。</source>
        <translation>空的物品格和不在道具清單中的物品不採用，保留目前存檔中的。</translation>
    </message>
</context>
<context>
    <name>ui::MainWindow</name>
    <message>
        <source>人物：</source>
        <translation>人物：</translation>
    </message>
    <message>
        <source>修改</source>
        <translation>修改</translation>
    </message>
    <message>
        <source>金钱：</source>
        <translation>金錢：</translation>
    </message>
    <message>
        <source>武器：</source>
        <translation>武器：</translation>
    </message>
    <message>
        <source>衣服：</source>
        <translation>衣服：</translation>
    </message>
    <message>
        <source>帽子：</source>
        <translation>帽子：</translation>
    </message>
    <message>
        <source>第一格物品：</source>
        <translation>第一格物品：</translation>
    </message>
    <message>
        <source>第二格物品：</source>
        <translation>第二格物品：</translation>
    </message>
    <message>
        <source>第三格物品：</source>
        <translation>第三格物品：</translation>
    </message>
    <message>
        <source>第四格物品：</source>
        <translation>第四格物品：</translation>
    </message>
    <message>
        <source>菜单(&amp;M)</source>
        <translation>選單(&amp;M)</translation>
    </message>
    <message>
        <source>打开存档(&amp;O)</source>
        <translation>開啟存檔(&amp;O)</translation>
    </message>
    <message>
        <source>恢复备份(&amp;R)</source>
        <translation>還原備份(&amp;R)</translation>
    </message>
    <message>
        <source>修改属性(&amp;E)</source>
        <translation>修改屬性(&amp;E)</translation>
    </message>
    <message>
        <source>核心物品介绍(&amp;I)</source>
        <translation>核心物品介紹(&amp;I)</translation>
    </message>
    <message>
        <source>关于(&amp;A)</source>
        <translation>關於(&amp;A)</translation>
    </message>
    <message>
        <source>队伍一览(&amp;P)</source>
        <translation>隊伍一覽(&amp;P)</translation>
    </message>
    <message>
        <source>存档一览(&amp;L)</source>
        <translation>存檔一覽(&amp;L)</translation>
    </message>
</context>
</TS>
