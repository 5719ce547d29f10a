# Run by the Windows and the web builds' zip targets (platform/windows/CMakeLists.txt, platform/web/CMakeLists.txt): the
# install's files, stripped where a strip is given, at the top level of the zip, in the order of
# their names, each entry's time SOURCE_DATE_EPOCH as UTC, and no owners or Unix times, so that
# two builds of one source are the same bytes. First the notices are checked against the records
# of what the links pulled in (packaging/notices.cmake).
# Usage: cmake -D build=FOLDER [-D strip=STRIP] -D zip=FILE -D notices=windows|web
#              -D records=RECORD[;RECORD...] -P zip.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../source_date_epoch.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../notices.cmake)
set(stage ${build}/zip-contents)
file(REMOVE_RECURSE ${stage})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${build} --prefix ${stage}
                OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
cubedemo_check_notices(${notices} ${stage} "${records}" problems)
if(problems)
  message(FATAL_ERROR "The zip's notices do not cover what its links pulled in:${problems}")
endif()
file(GLOB names RELATIVE ${stage} ${stage}/*)
list(SORT names)
# strip writes the clock's time into a PE header, or SOURCE_DATE_EPOCH when it is set; the
# linker's own stamp of freeglut.dll, built once beside the tests, is replaced so too.
if(strip)
  file(GLOB binaries ${stage}/*.exe ${stage}/*.dll)
  foreach(binary ${binaries})
    execute_process(COMMAND ${strip} ${binary} COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
endif()
execute_process(COMMAND touch -d @$ENV{SOURCE_DATE_EPOCH} ${names}
                WORKING_DIRECTORY ${stage} COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE ${zip})
# -X: no owners and no Unix times, only the DOS time, which zip writes in local time.
execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC zip -X -D -q -9 ${zip} ${names}
                WORKING_DIRECTORY ${stage} COMMAND_ERROR_IS_FATAL ANY)
