# Included by the Windows zip (windows/zip.cmake): every time stamp in it is SOURCE_DATE_EPOCH,
# the newest entry of debian/changelog unless the caller set it, as dpkg-buildpackage sets it for
# the Debian package, so that two builds of one source are the same bytes. strip and zip take it
# from the environment.
if("$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
  execute_process(COMMAND dpkg-parsechangelog -l ${CMAKE_CURRENT_LIST_DIR}/../debian/changelog
                          -STimestamp
                  OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  set(ENV{SOURCE_DATE_EPOCH} ${epoch})
endif()
