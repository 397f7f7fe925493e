// The editor's texts, checked without a window: help texts byte for byte in GBK, attribute
// labels, the path label and the messages.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTest>
#include <QTextBoundaryFinder>
#include <QXmlStreamReader>
#include <functional>

#include "codec/path_text.h"
#include "gamedata/apply_changes.h"
#include "gamedata/character.h"
#include "gamedata/open_save.h"
#include "gamefixture/game_fixture.h"
#include "ui/fitted_text.h"
#include "ui/gbk_qt.h"
#include "ui/language.h"
#include "ui/messages.h"
#include "ui/texts.h"

using gamedata::WriteOutcome;

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

QByteArray GbkBytes(const QString& text) { return QByteArray::fromStdString(ui::ToGbk(text)); }

const QStringList kCoreItemLines = {
    U("古武术秘籍：记载着失传武术的武学宝典（使用后领悟隐藏必杀技）"),
    {},
    U("孔明兵法：参阅者攻、防、命、敏四属性各提升5点（出售可得8000钱）"),
    {},
    U("威儿钢药酒：3回合内攻、防、命、敏四属性提升255点"),
    {},
    U("神力万灵丹：3回合内必杀率提升为100%"),
    {},
    U("疾风万灵丹：3回合内移动力加3"),
    {},
    U("生辰纲：出售可得20000钱"),
    {},
    U("金蚕蛊毒粉：3回合内攻击附加20%中毒效果（不要看介绍，此物有程序bug：使用后自身会中毒）"),
    {},
    U("{既然此物没用，玩什么要写出来？因为它是游戏BUG啊}"),
    {},
    U("道具里有一些没有名字的，猜测是游戏预留的道具位，无视就好了"),
};

const QStringList kAboutLines = {
    U("这么老的游戏，这么好玩的游戏"),
    U("作者居然在网上找不到修改器，于是此程序就诞生了！"),
    {},
    U("技巧1：人物可以装备任何武器和防具，"),
    {},
    U("技巧2：只要此地图有这个人物，就可以进行修改，比如第一关第一回合武龍没出场时，就可以对他进行"
      "修改了，一个自带【精钢刺拳】的武龍即将出场！"),
    {},
    U("说明：为什么只能修改物品栏而不能直接修改装备栏？因为就算修改了，游戏数据也不会生效的"),
    {},
    U("注意：主角的名字不可更改，一定要用默认的名字才行！"),
    {},
    U("其实人物的各种数据都可改，但是改太BT了就没意思了，所以只做了道具、金钱和人物属性的功能"),
    {},
    U("问题反馈：请到本项目的问题跟踪页面（issues）提交"),
    {},
    U("制作时间：2026年12月"),
};

// Every translation of the traditional texts, as the translation file holds them (each
// "\r\n" read as "\n").
QStringList TraditionalTranslations() {
  QFile file(QStringLiteral(":/test/save-editor_zh_TW.ts"));
  if (!file.open(QIODevice::ReadOnly)) qFatal("the translation file is not in the resources");
  QXmlStreamReader xml(&file);
  QStringList translations;
  while (!xml.atEnd()) {
    if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"translation") {
      translations << xml.readElementText(QXmlStreamReader::IncludeChildElements);
    }
  }
  if (xml.hasError() || translations.isEmpty()) qFatal("the translation file cannot be read");
  return translations;
}

gamedata::CharacterView SampleView() {
  gamedata::CharacterView view;
  view.money = 4294967295u;
  view.nickname = gamefixture::Gbk("九纹龙");
  view.level = 0;
  view.experienceFirst = 88;
  view.experienceSecond = 255;
  view.strengthFirst = 65535;
  view.strengthSecond = 1000;
  view.energyFirst = 7;
  view.energySecond = 70;
  view.attack = 45;
  view.defence = 100;
  view.hit = 21;
  view.agility = 9;
  view.critical = 255;
  return view;
}

}  // namespace

class TextsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void helpTexts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("核心物品介绍") << ui::CoreItemsText() << kCoreItemLines;
    QTest::newRow("关于") << ui::AboutText() << kAboutLines;
  }

  // Every line, empty lines and "\r\n" separators included, and nothing after the last line.
  // Compared as GBK bytes, so a half-width comma or colon where the full-width one belongs,
  // or a character GBK cannot hold, fails.
  void helpTexts() {
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QCOMPARE(GbkBytes(text), GbkBytes(lines.join(U("\r\n"))));
    QVERIFY(!text.endsWith(U("\n")));
    QVERIFY(!GbkBytes(text).contains('?'));
    const QByteArray gbk = GbkBytes(text);
    for (qsizetype i = 0; i < gbk.size(); ++i) {
      const auto byte = static_cast<unsigned char>(gbk[i]);
      if (byte >= 0x80) {
        ++i;  // the second byte of a double-byte character
        continue;
      }
      // Single bytes are only digits, letters, %, braces and line breaks.
      QVERIFY2(QChar(byte).isLetterOrNumber() || QByteArray("%{}\r\n").contains(char(byte)),
               qPrintable(QString("half-width '%1' in line %2")
                              .arg(QChar(byte))
                              .arg(gbk.left(i).count('\n') + 1)));
    }
  }

  void scriptForLanguages_data() {
    QTest::addColumn<QStringList>("languages");  // most preferred first
    QTest::addColumn<QLocale::Territory>("region");
    QTest::addColumn<bool>("traditional");
    const auto row = [](const char* id, const QStringList& languages, QLocale::Territory region,
                        bool traditional) {
      QTest::newRow(id) << languages << region << traditional;
    };
    const QLocale::Territory none = QLocale::AnyTerritory;
    row("Taiwan", {"zh-TW", "en-US"}, none, true);
    row("Hong Kong", {"zh-HK"}, none, true);
    row("Macao", {"zh-MO"}, none, true);
    row("Hant script", {"zh-Hant"}, none, true);
    row("Hant script in Singapore", {"zh-Hant-SG"}, none, true);
    row("Linux's underscore", {"zh_TW"}, none, true);
    row("Taiwan before the mainland", {"zh-TW", "zh-CN"}, none, true);
    row("mainland", {"zh-CN"}, none, false);
    row("bare zh", {"zh"}, none, false);
    row("Singapore", {"zh-SG"}, none, false);
    row("Hans script in Hong Kong", {"zh-Hans-HK"}, none, false);
    row("mainland before Taiwan", {"zh-CN", "zh-TW"}, none, false);
    // The first Chinese entry decides, wherever it stands, and the region has no say then.
    row("English before Taiwan", {"en-US", "zh-TW"}, none, true);
    row("English and Japanese before Hong Kong", {"en-GB", "ja-JP", "zh-HK"}, none, true);
    row("English before the mainland before Taiwan", {"en-US", "zh-CN", "zh-TW"}, none, false);
    row("English before bare zh, in Taiwan", {"en-US", "zh"}, QLocale::Taiwan, false);
    row("the mainland, in Taiwan", {"zh-CN"}, QLocale::Taiwan, false);
    row("Taiwan, in China", {"zh-TW"}, QLocale::China, true);
    // No Chinese entry: the region decides.
    row("English in Taiwan", {"en-US"}, QLocale::Taiwan, true);
    row("English in Hong Kong", {"en-HK", "en"}, QLocale::HongKong, true);
    row("Portuguese in Macao", {"pt-MO"}, QLocale::Macao, true);
    row("English in China", {"en-US"}, QLocale::China, false);
    row("English in Singapore", {"en-SG"}, QLocale::Singapore, false);
    row("English in the United States", {"en-US"}, QLocale::UnitedStates, false);
    row("English written for Taiwan, in the United States", {"en-TW"}, QLocale::UnitedStates,
        false);
    row("Japanese", {"ja-JP"}, none, false);
    row("C locale", {"C"}, none, false);
    row("unknown name", {"xx-YY"}, none, false);
    row("unknown name in Taiwan", {"xx-YY"}, QLocale::Taiwan, true);
    row("none, in China", {}, QLocale::China, false);
    row("none, in Taiwan", {}, QLocale::Taiwan, true);
    row("none, nowhere", {}, none, false);
  }

  void scriptForLanguages() {
    QFETCH(QStringList, languages);
    QFETCH(QLocale::Territory, region);
    QFETCH(bool, traditional);
    QCOMPARE(ui::ScriptForLanguages(languages, region) == ui::TextScript::kTraditional,
             traditional);
  }

  // The traditional texts, whole where they are made of pieces, and back to the source texts to
  // the byte; Qt's own texts follow in each script.
  void traditionalTextsAndBack() {
    QCOMPARE(ui::CurrentTextScript(), ui::TextScript::kSimplified);
    gamedata::WriteResult badSlot;
    badSlot.outcome = WriteOutcome::kBadItemCode;
    badSlot.slot = 1;
    gamedata::CharacterView view = SampleView();
    view.gameNickname = gamefixture::GameText("九纹龙");
    gamedata::ChangeReport renamed;
    renamed.attributes = {{u8"诨名", ui::ToGbk(U("九纹龙")), ui::ToGbk(U("小龙")),
                           gamefixture::GameText("九纹龙"), gamefixture::GameText("小龙")}};
    const auto texts = [&] {
      return QStringList{ui::WindowCaption(),
                         ui::MessageTitle(),
                         ui::WriteResultMessage(badSlot),
                         ui::AttributeText(ui::ShownAttributes(view)),
                         ui::ChangeLines(renamed, {}, {}),
                         QCoreApplication::translate("QPlatformTheme", "OK")};
    };
    const QStringList simplified = {
        U("青崖群侠记---存档修改器1.0   BY：木栎"),
        U("信息："),
        U("第二格物品的道具数据不完整，存档没有修改。"),
        U("诨名：九纹龙\r\n等级：0\r\n经验：88/255\r\n体力：65535/1000\r\n气力：7/70"),
        U("\r\n诨名：九纹龙 → 小龙"),
        U("确定")};

    ui::UseTextScript(ui::TextScript::kTraditional);
    QCOMPARE(
        texts(),
        QStringList({U("青崖群俠記---存檔修改器1.0   BY：木櫟"), U("訊息："),
                     U("第二格物品的道具資料不完整，存檔未修改。"),
                     U("諢名：九紋龍\r\n等級：0\r\n經驗：88/255\r\n體力：65535/1000\r\n氣力：7/70"),
                     U("\r\n諢名：九紋龍 → 小龍"), U("確定")}));
    QVERIFY(ui::AboutText().startsWith(U("這麼老的遊戲，這麼好玩的遊戲\r\n")));
    const QString traditionalAbout = ui::AboutText();
    ui::UseTextScript(ui::TextScript::kSimplified);
    QVERIFY(traditionalAbout.contains(U("，所以只做了道具、金錢和人物屬性的功能\r\n")));
    QCOMPARE(texts(), simplified);
    QCOMPARE(GbkBytes(ui::AboutText()), GbkBytes(kAboutLines.join(U("\r\n"))));
  }

  void traditionalWording_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("wanted");  // in some translation, or in none
    const auto in = [](const char* text) { QTest::newRow(text) << U(text) << true; };
    const auto nowhere = [](const char* text) {
      QTest::newRow((std::string("not ") + text).c_str()) << U(text) << false;
    };
    in("找不到此人物！！");
    nowhere("沒有找到此人物");
    // Every refusal ends alike.
    in("，存檔未修改。");
    nowhere("存檔未修改！");
    nowhere("！存檔未修改");
    nowhere("沒有修改");
    in("記憶體不足，操作未完成");
    nowhere("沒有完成");
    // File names and paths stand after a colon or in corner brackets, never glued to words.
    in("無法讀取存檔：%1");
    in("找不到道具檔案：%1");
    in("無法讀取道具檔案：%1");
    in("無法讀取備份檔案「%1」，");
    in("備份檔案「%1」的大小（");
    // A file's size is its 大小, as the restore list's column says.
    nowhere("長度");
    nowhere("檔案%");
    nowhere("存檔檔案");
    in("請先開啟存檔，");
    nowhere("請先成功開啟存檔");
    in("這不是本遊戲的存檔，因此未開啟。");
    in("修改器無法啟動！");
    nowhere("修改器無法執行");
    // The notes of the path line, and what their tooltips say.
    in("%1（找不到存檔）");
    in("%1（已無此人物）");
    in("%1（變成資料夾）");
    in("%1（已變成連結）");
    in("%1（不是檔案）");
    in("%1（寫入存疑）");
    nowhere("已不在");
    nowhere("現為");
    nowhere("未確認");
    nowhere("存檔位置");
    // A save left in doubt, or a write that failed, points to the menu command that helps.
    in("請用選單中的「還原備份」還原，或重新開啟存檔。");
    in("請先用選單中的「還原備份」還原或重新開啟存檔，存檔未修改。");
    in("請用選單中的「還原備份」還原備份檔案：%1");
    nowhere("自己寫入");
    nowhere("不一定是想要的");
    // A record the save's end cuts short is told one way.
    in("存檔在這個人物的資料中間就結束了，無法寫入第%1格物品，");
    nowhere("人物資料不完整");
    // Refused nicknames say what is wrong and what to do.
    in("遊戲的字集中沒有諢名裡的「%1」字，無法寫入存檔，請換一個字！");
    in("諢名不能包含人物名稱「%1」：修改器和遊戲是按名字尋找人物的，");
    in("，請改短一些！");
    nowhere("遊戲的文字裡沒有");
    nowhere("人物的名字");
    in("還有變更沒有寫入存檔，要放棄這些變更並關閉嗎？");
    // The player is addressed as 您.
    in("您的變更都保留著");
    nowhere("你");
    in("讀取完成後");
    nowhere("讀取完後");
    in("%1：不在道具清單中");
    nowhere("道具列表");
    in("在遊戲中會顯示為：%1");
    nowhere("遊戲裡顯示為");
    in("存檔中沒有這個人物");
    nowhere("此存檔裡沒有這個人物");
    in("4個中文字");
    nowhere("漢字");
    in("存檔恢復後");
    nowhere("存檔回來後");
    in("但是改得太誇張");
    nowhere("BT");
    in("一個身上帶著【精鋼刺拳】的武龍");
    nowhere("自帶");
    in("為什麼還要寫出來");
    nowhere("玩什麼");
    in("（別相信道具說明，");
    nowhere("不要看介紹");
    in("人物可以裝備任何武器和防具。\n");
    in("（既然此物沒用，");
    nowhere("{");
    nowhere("}");
    // "bug" written one way.
    nowhere("BUG");
    nowhere("Bug");
    // Words of the mainland where Taiwan writes others.
    nowhere("文件");
    nowhere("信息");
    nowhere("默認");
    nowhere("支持");
    nowhere("程序");
    nowhere("網上");
  }

  // The traditional texts say things as Taiwanese software writes them.
  void traditionalWording() {
    QFETCH(QString, text);
    QFETCH(bool, wanted);
    QStringList having;
    for (const QString& translation : TraditionalTranslations()) {
      if (translation.contains(text)) having << translation;
    }
    QVERIFY2(having.isEmpty() != wanted, qPrintable(having.join(U("\n---\n"))));
  }

  void fullWidthPunctuationIsGbk_data() {
    QTest::addColumn<QString>("character");
    QTest::addColumn<QByteArray>("gbk");
    QTest::newRow("colon") << U("：") << QByteArray("\xA3\xBA");
    QTest::newRow("comma") << U("，") << QByteArray("\xA3\xAC");
    QTest::newRow("enumeration comma") << U("、") << QByteArray("\xA1\xA2");
    QTest::newRow("opening bracket") << U("【") << QByteArray("\xA1\xBE");
    QTest::newRow("closing bracket") << U("】") << QByteArray("\xA1\xBF");
    QTest::newRow("opening parenthesis") << U("（") << QByteArray("\xA3\xA8");
    QTest::newRow("closing parenthesis") << U("）") << QByteArray("\xA3\xA9");
    QTest::newRow("question mark") << U("？") << QByteArray("\xA3\xBF");
    QTest::newRow("exclamation mark") << U("！") << QByteArray("\xA3\xA1");
  }

  // The GBK forms the help texts' punctuation must come out as.
  void fullWidthPunctuationIsGbk() {
    QFETCH(QString, character);
    QFETCH(QByteArray, gbk);
    QCOMPARE(GbkBytes(character), gbk);
    QVERIFY(GbkBytes(ui::CoreItemsText() + ui::AboutText()).contains(gbk));
  }

  void attributeTexts() {
    const gamedata::CharacterView view = SampleView();
    QCOMPARE(ui::AttributeText(view),
             U("诨名：九纹龙\r\n等级：0\r\n经验：88/255\r\n体力：65535/1000\r\n气力：7/70"));
    QCOMPARE(ui::AttributeText2(view),
             U("攻击：45\r\n防御：100\r\n命中：21\r\n敏捷：9\r\n必杀：255"));
    QCOMPARE(ui::AttributeTemplate(), U("诨名：\r\n等级：\r\n经验：/\r\n体力：/\r\n气力：/"));
    QCOMPARE(ui::AttributeTemplate2(), U("攻击：\r\n防御：\r\n命中：\r\n敏捷：\r\n必杀："));
  }

  void stagedLines_data() {
    QTest::addColumn<std::function<void(gamedata::AttributeChanges&)>>("stage");
    QTest::addColumn<QList<int>>("first");
    QTest::addColumn<QList<int>>("second");
    using Staged = gamedata::AttributeChanges;
    QTest::newRow("nothing") << std::function([](Staged&) {}) << QList<int>{} << QList<int>{};
    QTest::newRow("level") << std::function([](Staged& s) { s.level = 1; }) << QList<int>{1}
                           << QList<int>{};
    QTest::newRow("experience after the slash")
        << std::function([](Staged& s) { s.experienceSecond = 1; }) << QList<int>{2}
        << QList<int>{};
    QTest::newRow("both values of strength, one line")
        << std::function([](Staged& s) { s.strengthFirst = s.strengthSecond = 1; }) << QList<int>{3}
        << QList<int>{};
    QTest::newRow("nickname and energy") << std::function([](Staged& s) {
      s.nickname = "";
      s.energyFirst = 1;
    }) << QList<int>{0, 4} << QList<int>{};
    QTest::newRow("attack and critical")
        << std::function([](Staged& s) { s.attack = s.critical = 0; }) << QList<int>{}
        << QList<int>{0, 4};
  }

  // The lines of each attribute label that show a staged value: one a label of the table, the
  // first five in 透明标签_人物属性.
  void stagedLines() {
    QFETCH(std::function<void(gamedata::AttributeChanges&)>, stage);
    QFETCH(QList<int>, first);
    QFETCH(QList<int>, second);
    gamedata::AttributeChanges staged;
    stage(staged);
    QCOMPARE(ui::StagedLines(staged, 0), first);
    QCOMPARE(ui::StagedLines(staged, 1), second);
  }

  // The save's whole file name, in any script, whatever its length and separators.
  void pathLabel_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("shown");
    QTest::newRow("save1") << U("/home/user/Game/Save/save1.sav") << U("save1.sav");
    QTest::newRow("longer than 9 bytes") << U("/home/user/Game/Save/save10.sav") << U("save10.sav");
    QTest::newRow("Chinese") << U("/游戏/存档/我的存档.sav") << U("我的存档.sav");
    QTest::newRow("not in GBK") << U("/게임/Save/세이브.sav") << U("세이브.sav");
    QTest::newRow("no folder") << U("a.sav") << U("a.sav");
    QTest::newRow("Windows path") << U("C:/x/Save/s.sav") << U("s.sav");
  }

  void pathLabel() {
    QFETCH(QString, path);
    QFETCH(QString, shown);
    QCOMPARE(ui::PathLabelText(path), shown);
    QCOMPARE(ui::FollowedPathLabelText(path, gamedata::ReloadOutcome::kReloaded),
             shown + U("（已重新读取）"));
  }

  // A name too long for its room is cut in its middle between whole characters, "…" in its
  // place, and what follows it (a note) stays whole; one that fits is left whole.
  void nameFittedToItsRoom_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("note");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("whole");
    const QString chinese = U("很长很长很长很长的存档名字一二三四五六七八九十.sav");
    // Characters beyond the Basic Multilingual Plane: each a surrogate pair.
    const QString pairs = QString(U("𠀀𠀁𠀂𠀃𠀄𠀅𠀆𠀇𠀈𠀉𠀊𠀋𠀌𠀍")).repeated(3) + U(".sav");
    // Letters with combining marks: a cut between a letter and its mark would change the letter.
    const QString marks = QString(U("éàô")).repeated(10) + U(".sav");
    QTest::newRow("fits") << U("我的存档.sav") << QString() << 173 << true;
    QTest::newRow("fits with its note") << U("save1.sav") << U("（已重新读取）") << 173 << true;
    QTest::newRow("Chinese") << chinese << QString() << 173 << false;
    QTest::newRow("Chinese with a note") << chinese << U("（已重新读取）") << 173 << false;
    QTest::newRow("surrogate pairs") << pairs << U("（找不到存档）") << 173 << false;
    QTest::newRow("surrogate pairs, narrow") << pairs << QString() << 40 << false;
    QTest::newRow("combining marks") << marks << QString() << 60 << false;
    QTest::newRow("no room but for the note") << chinese << U("（已重新读取）") << 20 << false;
  }

  void nameFittedToItsRoom() {
    QFETCH(QString, name);
    QFETCH(QString, note);
    QFETCH(int, width);
    QFETCH(bool, whole);
    QFont font;
    font.setPixelSize(14);
    const QFontMetrics metrics(font);
    const QString fitted = ui::FitNameInText(name + note, name, metrics, width);
    if (whole) {
      QCOMPARE(fitted, name + note);
      return;
    }
    QVERIFY2(fitted.endsWith(note), qPrintable(fitted));
    const QString shownName = fitted.chopped(note.size());
    const qsizetype cut = shownName.indexOf(QChar(0x2026));
    QVERIFY2(cut >= 0, qPrintable(fitted));
    const QString head = shownName.left(cut);
    const QString tail = shownName.mid(cut + 1);
    QVERIFY(name.startsWith(head));
    QVERIFY(name.endsWith(tail));
    QVERIFY(head.size() + tail.size() < name.size());
    // Cut only where a character ends: the next one does not belong to the last one kept.
    for (const qsizetype at : {head.size(), name.size() - tail.size()}) {
      QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, name);
      boundaries.setPosition(at);
      QVERIFY2(boundaries.isAtBoundary(), qPrintable(fitted));
    }
    if (width > metrics.horizontalAdvance(QChar(0x2026) + note)) {
      QVERIFY2(metrics.horizontalAdvance(fitted) <= width, qPrintable(fitted));
      // Not shorter than it must be: one more character would not fit.
      QVERIFY(head.size() + tail.size() > 0);
    } else {
      QCOMPARE(fitted, QChar(0x2026) + note);
    }
  }

  // Paths are named in full, also where GBK lacks their characters (게임), and with this
  // system's separators, whatever separators the path came with. Each says the save was not
  // opened, and, when one was open before, that it still is.
  void openProblemMessages_data() {
    QTest::addColumn<int>("problem");
    QTest::addColumn<QString>("cataloguePath");
    QTest::addColumn<bool>("anotherOpen");
    QTest::addColumn<QString>("expected");
    const auto row = [](const char* id, gamedata::OpenProblem problem, const char* catalogue,
                        bool anotherOpen, const char* expected) {
      QTest::newRow(id) << int(problem) << U(catalogue) << anotherOpen << U(expected);
    };
    using gamedata::OpenProblem;
    row("none", OpenProblem::kNone, "", false, "");
    row("catalogue missing", OpenProblem::kCatalogueMissing, "/游戏/게임/Data/Goods.dab", false,
        "没有找到道具文件/游戏/게임/Data/Goods.dab\r\n请检查游戏的完整性！\r\n存档没有打开。");
    row("catalogue missing, another open", OpenProblem::kCatalogueMissing,
        "/游戏/게임/Data/Goods.dab", true,
        "没有找到道具文件/游戏/게임/Data/Goods.dab\r\n请检查游戏的完整性！\r\n"
        "存档没有打开，原来的存档仍然打开着。");
    row("catalogue unreadable", OpenProblem::kCatalogueUnreadable, "/游戏/게임/Data/goods.DAB",
        false,
        "无法读取道具文件：/游戏/게임/Data/goods.DAB\r\n请检查游戏的完整性！\r\n存档没有打开。");
    row("save unreadable", OpenProblem::kSaveUnreadable, "", false,
        "无法读取存档文件：/游戏/게임/Save/save1.sav\r\n存档没有打开。");
    row("save unreadable, another open", OpenProblem::kSaveUnreadable, "", true,
        "无法读取存档文件：/游戏/게임/Save/save1.sav\r\n存档没有打开，原来的存档仍然打开着。");
    row("save too large", OpenProblem::kSaveTooLarge, "", false,
        "文件太大：/游戏/게임/Save/save1.sav（68719476736字节）\r\n这不是本游戏的存档，没有打开。");
    row("save too large, another open", OpenProblem::kSaveTooLarge, "", true,
        "文件太大：/游戏/게임/Save/save1.sav（68719476736字节）\r\n这不是本游戏的存档，没有打开。"
        "\r\n原来的存档仍然打开着。");
    row("catalogue too large", OpenProblem::kCatalogueTooLarge, "/游戏/게임/Data/goods.DAB", false,
        "文件太大：/游戏/게임/Data/goods.DAB（68719476736字节）\r\n请检查游戏的完整性！\r\n"
        "存档没有打开。");
  }

  void openProblemMessages() {
    QFETCH(int, problem);
    QFETCH(QString, cataloguePath);
    QFETCH(bool, anotherOpen);
    QFETCH(QString, expected);
    gamedata::OpenSaveResult result;
    result.problem = static_cast<gamedata::OpenProblem>(problem);
    result.gameFolder = ui::ToGbk(QDir::toNativeSeparators(U("/游戏/게임/")));
    result.cataloguePath = ui::TextToPath(cataloguePath);
    result.tooLargeSize = std::uint64_t{64} << 30;
    // Qt's dialogs give "/" on every system.
    QCOMPARE(ui::OpenProblemMessage(result, U("/游戏/게임/Save/save1.sav"), anotherOpen),
             QDir::toNativeSeparators(expected));
  }

  // Started without its tables, the program says what is missing and what to do: beside the
  // program, the folder of the zip; from the system, its package.
  void tablesMissingMessages() {
    const std::filesystem::path folder =
        std::filesystem::path("/tools") / ui::TextToPath(U("游戏工具")) / "opencc";
    const QString shown = QDir::toNativeSeparators(ui::PathToText(folder));
    const std::string opencc = "cannot load s2t.json: \ncannot load t2s.json: ";
    QCOMPARE(
        ui::TablesMissingMessage(folder, false, opencc),
        U("找不到繁简中文转换表所在的 opencc 文件夹，修改器无法启动！\r\n") + shown +
            U("\r\n请把下载的 zip 文件整个解压到一个文件夹里（不要在压缩包里直接运行），\r\n"
              "让 opencc 文件夹和 save-editor.exe 留在一起，再运行解压出来的 save-editor.exe。"));

    QCOMPARE(ui::TablesMissingMessage(folder, true, "cannot load s2t.json: bad dictionary"),
             U("opencc 文件夹里的繁简中文转换表无法加载，修改器无法启动！\r\n") + shown +
                 U("\r\n请重新下载 zip 文件，整个解压后再运行 save-editor.exe。\r\n"
                   "cannot load s2t.json: bad dictionary"));

    QCOMPARE(ui::TablesMissingMessage({}, false, "cannot load s2t.json: missing"),
             U("无法加载繁简中文转换表，修改器无法启动！\r\n"
               "请安装 libopencc-data 软件包（例如 sudo apt install libopencc-data）。\r\n"
               "cannot load s2t.json: missing"));
  }

  void virtualStoreQuestion() {
    const QString chosen = U("C:/Program Files (x86)/게임/Save/save1.sav");
    const QString copy =
        U("C:/Users/玩家/AppData/Local/VirtualStore/Program Files (x86)/게임/Save/save1.sav");
    QCOMPARE(ui::VirtualStoreQuestion(chosen, copy),
             U("所选存档在受系统保护的 Program Files 文件夹里：\r\n") +
                 QDir::toNativeSeparators(chosen) +
                 U("\r\n游戏实际读写的是 Windows 另存在 VirtualStore 里的副本：\r\n") +
                 QDir::toNativeSeparators(copy) + U("\r\n是否改为打开这个副本？"));
  }

  void writeResultMessages_data() {
    QTest::addColumn<int>("outcome");
    QTest::addColumn<int>("index");  // the item slot or the field the outcome names
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("exact");
    const QString notChanged = U("存档没有修改");
    const auto row = [](const char* name, WriteOutcome outcome) -> QTestData& {
      return QTest::newRow(name) << int(outcome);
    };
    row("written", WriteOutcome::kWritten) << -1 << U("修改成功！！") << true;
    row("nothing to change", WriteOutcome::kNothingToChange)
        << -1 << U("物品、金钱和属性都没有改动，存档没有修改。") << true;
    row("money not a number", WriteOutcome::kMoneyNotANumber)
        << -1 << U("金钱必须是数字，存档没有修改。") << true;
    row("negative money", WriteOutcome::kNegativeMoney)
        << -1 << U("金钱不能为负数，存档没有修改。") << true;
    row("money too large", WriteOutcome::kMoneyTooLarge)
        << -1 << U("金钱不能超过4294967295，存档没有修改。") << true;
    row("bad item code", WriteOutcome::kBadItemCode)
        << 2 << U("第三格物品的道具数据不完整，存档没有修改。") << true;
    row("record not in save", WriteOutcome::kRecordNotInSave)
        << -1 << U("此存档里没有找到这个人物，请重新选择人物，存档没有修改。") << true;
    row("slot outside record", WriteOutcome::kSlotOutsideRecord)
        << 3 << U("存档在这个人物的数据中间就结束了，无法写入第四格物品，存档没有修改。") << true;
    row("level too large", WriteOutcome::kBadAttribute)
        << 1 << U("等级不能超过255，存档没有修改。") << true;
    row("strength after the slash too large", WriteOutcome::kBadAttribute)
        << 5 << U("体力（斜杠后）不能超过65535，存档没有修改。") << true;
    row("nickname the save cannot hold", WriteOutcome::kBadAttribute)
        << 0
        << U("诨名只能用游戏字库里有的字，最多8个字节（4个汉字），也不能包含人物名称，"
             "存档没有修改。")
        << true;
    row("experience before the slash outside the record", WriteOutcome::kAttributeOutsideRecord)
        << 2 << U("存档在这个人物的数据中间就结束了，无法写入经验（斜杠前），存档没有修改。")
        << true;
    row("attack outside the record", WriteOutcome::kAttributeOutsideRecord)
        << 8 << U("存档在这个人物的数据中间就结束了，无法写入攻击，存档没有修改。") << true;
    row("no current save", WriteOutcome::kNoCurrentSave)
        << -1 << U("请先打开存档，存档没有修改。") << true;
    row("own write in doubt", WriteOutcome::kOwnWriteInDoubt)
        << -1
        << U("修改器上一次写入这个存档时出了问题，现在无法确定存档的内容，"
             "请先用菜单的“恢复备份”还原或重新打开存档，存档没有修改。")
        << true;
    row("replaced on disk", WriteOutcome::kSaveReplaced) << -1 << U("请重新打开存档") << false;
    row("changed on disk", WriteOutcome::kSaveChangedOnDisk) << -1 << U("请重新打开存档") << false;
    row("save too short", WriteOutcome::kSaveTooShort)
        << -1 << U("存档太短，没有金钱数据，存档没有修改。") << true;
    row("length mismatch", WriteOutcome::kLengthMismatch) << -1 << notChanged << false;
    row("backup failed", WriteOutcome::kBackupFailed) << -1 << notChanged << false;
    row("open failed", WriteOutcome::kOpenFailed) << -1 << notChanged << false;
    row("write failed, restored", WriteOutcome::kWriteFailedRestored)
        << -1 << U("已恢复原来的内容") << false;
    // The backup is named as the system writes paths.
    const QString backup = QDir::toNativeSeparators(U("/games/Save/save1.sav.20261201-101010.bak"));
    row("write failed", WriteOutcome::kWriteFailed)
        << -1 << U("写入存档失败，存档可能已损坏！请用菜单的“恢复备份”还原备份文件：") + backup
        << true;
    row("verify failed", WriteOutcome::kVerifyFailed)
        << -1
        << U("写入后读回的内容与写入的不一致，请检查存档，或用菜单的“恢复备份”还原备份文件：") +
               backup
        << true;
    row("out of memory before the write", WriteOutcome::kOutOfMemory)
        << -1 << U("内存不足，操作没有完成，存档没有修改。") << true;
    row("written, not reloaded", WriteOutcome::kWrittenNotReloaded)
        << -1
        << U("存档已修改，但内存不足，修改后的存档没有显示出来，请重新打开存档！备份文件：") +
               backup
        << true;
  }

  // Exact texts where the whole message is given, else the part that must be in it; nothing
  // but a write says it succeeded. Every refusal ends alike, and a save left in doubt points to
  // 恢复备份.
  void writeResultMessages() {
    QFETCH(int, outcome);
    QFETCH(int, index);
    QFETCH(QString, expected);
    QFETCH(bool, exact);
    gamedata::WriteResult result;
    result.outcome = static_cast<WriteOutcome>(outcome);
    result.slot = index;
    result.field = index;
    result.backupPath = "/games/Save/save1.sav.20261201-101010.bak";
    const QString message = ui::WriteResultMessage(result);
    if (exact) {
      QCOMPARE(message, expected);
    } else {
      QVERIFY2(message.contains(expected), qPrintable(message));
    }
    QCOMPARE(message.startsWith(ui::WrittenMessage()), result.Written());
    const bool refusal = !result.Written() && result.outcome < WriteOutcome::kWriteFailedRestored;
    QCOMPARE(message.endsWith(U("，存档没有修改。")), refusal);
    const bool inDoubt = result.outcome == WriteOutcome::kOwnWriteInDoubt ||
                         (result.SaveTouched() && !result.SaveChanged());
    QCOMPARE(message.contains(U("“恢复备份”")), inDoubt);
  }

  void changeLines_data() {
    QTest::addColumn<bool>("money");
    QTest::addColumn<QList<int>>("slots");  // slot, number before, entry before, entry after
    QTest::addColumn<bool>("attributes");   // 诨名 and 体力 changed
    QTest::addColumn<bool>("madeBackup");
    QTest::addColumn<QString>("expected");
    QTest::newRow("money") << true << QList<int>{} << false << false
                           << U("\r\n金钱：123456 → 4242");
    QTest::newRow("an item") << false << QList<int>{1, 2, 1, 6} << false << false
                             << U("\r\n第二格物品：E1 → E6");
    QTest::newRow("numbers that are no entry")
        << false << QList<int>{0, 0, -1, 0, 3, 300, -1, 199} << false << false
        << U("\r\n第一格物品：0 → E0\r\n第四格物品：300 → E199");
    QTest::newRow("the character's values")
        << false << QList<int>{} << true << false
        << U("\r\n诨名：飞天龙 → 小龙\r\n体力：345/500 → 345/999");
    QTest::newRow("everything, first write")
        << true << QList<int>{0, 1, 0, 24, 2, 7, 6, 89} << true << true
        << U("\r\n诨名：飞天龙 → 小龙\r\n体力：345/500 → 345/999\r\n金钱：123456 → 4242"
             "\r\n第一格物品：E0 → E24\r\n第三格物品：E6 → E89"
             "\r\n备份文件：save1.sav.20261201-101010.bak");
    QTest::newRow("nothing but the backup") << false << QList<int>{} << false << true
                                            << U("\r\n备份文件：save1.sav.20261201-101010.bak");
  }

  // The lines after 修改成功！！: the character's values first, as the window shows them from
  // the top, then the money, then the slots in order, entries by their list text and other
  // numbers as themselves, then the file name of a backup this write made.
  void changeLines() {
    QFETCH(bool, money);
    QFETCH(QList<int>, slots);
    QFETCH(bool, attributes);
    QFETCH(bool, madeBackup);
    QFETCH(QString, expected);
    gamedata::ChangeReport report;
    if (money) report.money = gamedata::MoneyChange{123456, 4242};
    if (attributes) {
      report.attributes = {{u8"诨名", ui::ToGbk(U("飞天龙")), ui::ToGbk(U("小龙"))},
                           {u8"体力", "345/500", "345/999"}};
    }
    for (qsizetype i = 0; i + 3 < slots.size(); i += 4) {
      report.slots.push_back(
          {slots[i], static_cast<unsigned>(slots[i + 1]), slots[i + 2], slots[i + 3]});
    }
    gamedata::WriteResult result;
    result.backupPath = "/games/Save/save1.sav.20261201-101010.bak";
    result.madeBackup = madeBackup;
    const ui::EntryText entryText = [](int entry) { return QString("E%1").arg(entry); };
    QCOMPARE(ui::ChangeLines(report, entryText, result), expected);
  }

  void comparisonRowTips_data() {
    QTest::addColumn<QList<int>>("items");      // slot, number in the open save, in the other
    QTest::addColumn<QList<int>>("equipment");  // the same
    QTest::addColumn<QString>("tip");
    const QString equipment = U("武器、衣服和帽子只显示，不采用。");
    const QString items = U("空的物品格和不在道具列表里的物品不采用，保留当前存档的。");
    QTest::newRow("an item of the catalogue") << QList<int>{4, 5, 7} << QList<int>{} << QString();
    QTest::newRow("a slot the other save holds empty")
        << QList<int>{3, 5, 7, 4, 5, 0} << QList<int>{} << items;
    QTest::newRow("an item beyond the catalogue") << QList<int>{6, 5, 201} << QList<int>{} << items;
    QTest::newRow("equipment") << QList<int>{} << QList<int>{0, 1, 2} << equipment;
    QTest::newRow("equipment and an emptied slot")
        << QList<int>{5, 9, 0} << QList<int>{2, 6, 0} << equipment + U("\n") + items;
  }

  // A character's row of 比较存档 says in its tip what 采用 leaves as the open save holds it:
  // the equipment, and an item slot the editor cannot write the other save's value into.
  void comparisonRowTips() {
    QFETCH(QList<int>, items);
    QFETCH(QList<int>, equipment);
    QFETCH(QString, tip);
    gamedata::CharacterDifference character;
    character.character = 1;
    const auto slots = [](const QList<int>& numbers) {
      std::vector<gamedata::SlotDifference> differences;
      for (qsizetype i = 0; i + 2 < numbers.size(); i += 3) {
        differences.push_back({static_cast<std::size_t>(numbers[i]),
                               static_cast<unsigned>(numbers[i + 1]),
                               static_cast<unsigned>(numbers[i + 2])});
      }
      return differences;
    };
    character.items = slots(items);
    character.equipment = slots(equipment);
    gamedata::SaveComparison comparison;
    comparison.characters.push_back(character);
    // A catalogue of 200 entries.
    const ui::EntryText entryText = [](int entry) {
      return entry < 200 ? QString("E%1").arg(entry) : QString();
    };
    const std::vector<ui::ComparisonRow> rows =
        ui::ComparisonRows(comparison, entryText, U("save2.sav"));
    QCOMPARE(rows.size(), std::size_t{1});
    QVERIFY(rows[0].takeable);
    QCOMPARE(rows[0].tip, tip);
  }

  void emptyNicknameLines_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("expected");
    QTest::newRow("emptied") << "simplified" << U("许功盖") << QString()
                             << U("\r\n诨名：许功盖 → （空）");
    QTest::newRow("given one") << "simplified" << QString() << U("小龙")
                               << U("\r\n诨名：（空） → 小龙");
    QTest::newRow("traditional, emptied")
        << "traditional" << U("许功盖") << QString() << U("\r\n諢名：許功蓋 → （空）");
    QTest::newRow("traditional, given one")
        << "traditional" << QString() << U("小龙") << U("\r\n諢名：（空） → 小龍");
  }

  // An empty nickname is said in words, not left blank after the arrow.
  void emptyNicknameLines() {
    QFETCH(QString, script);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QString, expected);
    gamedata::ChangeReport report;
    const auto game = [](const QString& text) {
      return text.isEmpty() ? std::string() : gamefixture::GameText(text.toStdString());
    };
    report.attributes = {
        {u8"诨名", ui::ToGbk(before), ui::ToGbk(after), game(before), game(after)}};
    ui::UseTextScript(script == "traditional" ? ui::TextScript::kTraditional
                                              : ui::TextScript::kSimplified);
    const QString lines = ui::ChangeLines(report, {}, {});
    ui::UseTextScript(ui::TextScript::kSimplified);
    QCOMPARE(lines, expected);
  }

  // The dialog's rows: the time in words, zero-padded; the size in bytes; the file name only.
  void backupRows() {
    const std::vector<ui::BackupRow> rows =
        ui::BackupRows({{codec::PathFromUtf8("/游戏/Save/存档.sav.20260305-070809-2.bak"),
                         {2026, 3, 5, 7, 8, 9, 2},
                         6144,
                         {}},
                        {codec::PathFromUtf8("/游戏/Save/存档.sav.20251231-235960.bak"),
                         {2025, 12, 31, 23, 59, 60, 0},
                         0,
                         {}}});
    QCOMPARE(rows.size(), std::size_t{2});
    QCOMPARE(rows[0].when, U("2026年3月5日 07:08:09"));
    QCOMPARE(rows[0].size, U("6144字节"));
    QCOMPARE(rows[0].fileName, U("存档.sav.20260305-070809-2.bak"));
    QCOMPARE(rows[1].when, U("2025年12月31日 23:59:60"));
    QCOMPARE(rows[1].size, U("0字节"));
  }

  void restoreResultMessages_data() {
    QTest::addColumn<int>("problem");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("expected");
    QTest::newRow("restored") << int(gamedata::RestoreProblem::kNone) << int(WriteOutcome::kWritten)
                              << U("已恢复备份：save1.sav.20250101-120000.bak\r\n"
                                   "恢复前的存档已备份为：save1.sav.20261201-101010.bak");
    QTest::newRow("unreadable")
        << int(gamedata::RestoreProblem::kBackupUnreadable) << int(WriteOutcome::kWritten)
        << U("无法读取备份文件“save1.sav.20250101-120000.bak”，存档没有修改。");
    QTest::newRow("length differs")
        << int(gamedata::RestoreProblem::kLengthDiffers) << int(WriteOutcome::kWritten)
        << U("备份文件“save1.sav.20250101-120000.bak”的大小（2047字节）与存档不同，不能恢复，"
             "存档没有修改。");
    QTest::newRow("write road refused")
        << int(gamedata::RestoreProblem::kNone) << int(WriteOutcome::kBackupFailed)
        << U("无法创建备份文件，存档没有修改。");
    QTest::newRow("restored, not reloaded")
        << int(gamedata::RestoreProblem::kNone) << int(WriteOutcome::kWrittenNotReloaded)
        << U("已恢复备份：save1.sav.20250101-120000.bak\r\n"
             "恢复前的存档已备份为：save1.sav.20261201-101010.bak\r\n"
             "内存不足，恢复后的存档没有显示出来，请重新打开存档！");
    QTest::newRow("out of memory reading the backup")
        << int(gamedata::RestoreProblem::kNone) << int(WriteOutcome::kOutOfMemory)
        << U("内存不足，操作没有完成，存档没有修改。");
  }

  void restoreResultMessages() {
    QFETCH(int, problem);
    QFETCH(int, outcome);
    QFETCH(QString, expected);
    gamedata::RestoreResult result;
    result.problem = static_cast<gamedata::RestoreProblem>(problem);
    result.backupSize = 2047;
    result.write.outcome = static_cast<WriteOutcome>(outcome);
    result.write.backupPath = "/games/Save/save1.sav.20261201-101010.bak";
    QCOMPARE(ui::RestoreResultMessage(result, "/games/Save/save1.sav.20250101-120000.bak"),
             expected);
  }
};

// An application, for the translations the traditional texts come from.
QTEST_MAIN(TextsTest)
#include "texts_test.moc"
