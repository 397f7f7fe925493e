# Makes the zip a Windows player unpacks: one folder with save-editor.exe, the script tables
# beside it, the license and the third-party notices. Run with cmake -P and
#   PROGRAM   the built save-editor.exe (its "opencc" folder beside it)
#   NAME      the zip's name without ".zip", also the folder inside it
#   DIST      where the zip goes
#   SOURCE    the source tree
#   CACHE     the cache folder holding the third-party builds and their license texts
#   OBJDUMP   mingw-w64's objdump

# The program must run from the zip alone: it may import Windows' own DLLs only, not the
# runtime of the compiler (libgcc_s, libstdc++, libwinpthread) nor Qt's.
execute_process(COMMAND "${OBJDUMP}" -p "${PROGRAM}" OUTPUT_VARIABLE headers COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${headers}")
foreach(import IN LISTS imports)
  if(import MATCHES "DLL Name: (lib|Qt)")
    message(FATAL_ERROR "${PROGRAM} imports a DLL that is not part of Windows: ${import}")
  endif()
endforeach()

set(stage "${DIST}/${NAME}")
file(REMOVE_RECURSE "${stage}")
file(MAKE_DIRECTORY "${stage}")
get_filename_component(program_folder "${PROGRAM}" DIRECTORY)
file(COPY "${PROGRAM}" "${program_folder}/opencc" DESTINATION "${stage}")
file(COPY "${SOURCE}/LICENSE" DESTINATION "${stage}")

# The notices: what is inside and under which terms, then every license text in full.
file(READ "${SOURCE}/packaging/windows/THIRD-PARTY-NOTICES.txt" notices)
file(GLOB license_files
  "${CACHE}/qt/share/licenses/*.txt"
  "${CACHE}/opencc/share/licenses/*.txt"
  /usr/share/doc/libopencc-data/copyright)
list(LENGTH license_files license_count)
if(license_count LESS 10)
  message(FATAL_ERROR "License texts missing in ${CACHE}: run scripts/build-windows-deps.sh")
endif()
foreach(file IN LISTS license_files)
  get_filename_component(name "${file}" NAME)
  if(name STREQUAL "copyright")
    set(name "OpenCC tables (Debian libopencc-data copyright)")
  endif()
  file(READ "${file}" text)
  string(APPEND notices "\n\n==== ${name} ====\n\n${text}")
endforeach()
# Notepad shows a file with Windows line ends best.
string(REPLACE "\r\n" "\n" notices "${notices}")
string(REPLACE "\n" "\r\n" notices "${notices}")
file(WRITE "${stage}/THIRD-PARTY-NOTICES.txt" "${notices}")

file(REMOVE "${DIST}/${NAME}.zip")
# Paths in the zip are relative to the working folder, which is DIST.
file(ARCHIVE_CREATE OUTPUT "${DIST}/${NAME}.zip" PATHS "${NAME}" FORMAT zip)
file(REMOVE_RECURSE "${stage}")
file(SIZE "${DIST}/${NAME}.zip" size)
math(EXPR kib "${size} / 1024")
message(STATUS "${DIST}/${NAME}.zip: ${kib} KiB")
