# What the Windows program links besides Qt, from the cache folder the toolchain names, and
# how it links: statically, so save-editor.exe imports only Windows' own DLLs.
add_link_options(-static -static-libgcc -static-libstdc++ $<$<CONFIG:Release>:-s>)

set(opencc_prefix "${SAVE_EDITOR_WINDOWS_CACHE}/opencc")
add_library(OpenCC::marisa STATIC IMPORTED)
set_target_properties(OpenCC::marisa PROPERTIES IMPORTED_LOCATION "${opencc_prefix}/lib/libmarisa.a")
add_library(OpenCC::opencc STATIC IMPORTED GLOBAL)
set_target_properties(OpenCC::opencc PROPERTIES
  IMPORTED_LOCATION "${opencc_prefix}/lib/libopencc.a"
  INTERFACE_INCLUDE_DIRECTORIES "${opencc_prefix}/include"
  # Without it the header declares the functions as imported from a DLL.
  INTERFACE_COMPILE_DEFINITIONS Opencc_BUILT_AS_STATIC
  INTERFACE_LINK_LIBRARIES OpenCC::marisa)

# Every program goes into one folder, with the script tables it loads from the "opencc" folder
# beside it: Debian's, which are the same on every system.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bin")
file(COPY
  /usr/share/opencc/s2t.json /usr/share/opencc/STPhrases.ocd2 /usr/share/opencc/STCharacters.ocd2
  /usr/share/opencc/t2s.json /usr/share/opencc/TSPhrases.ocd2 /usr/share/opencc/TSCharacters.ocd2
  DESTINATION "${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/opencc")
