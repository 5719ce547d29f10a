# Run by CPack on the staged tree before it packs it: adds what a Debian package carries beside
# the installed files, the copyright file and a changelog, compresses the manual page and the
# changelog as debhelper does at packaging time, without names or times in the gzip header, and
# strips the compilers' notes from the binary as dh_strip does.
set(debian ${CPACK_CUBEDEMO_DEBIAN_DIR})
include(${debian}/../source_date_epoch.cmake)
set(usr ${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
set(doc ${usr}/share/doc/${CPACK_PACKAGE_NAME})

file(STRINGS ${debian}/changelog newest LIMIT_COUNT 1)
if(NOT newest MATCHES "^${CPACK_PACKAGE_NAME} \\(${CPACK_PACKAGE_VERSION}\\) ")
  message(FATAL_ERROR "${debian}/changelog starts with \"${newest}\", not an entry for "
                      "${CPACK_PACKAGE_VERSION}, the version in CMakeLists.txt")
endif()

# The copyright file carries the licence in a Debian package, in place of the installed copy.
file(REMOVE ${doc}/LICENSE)
file(COPY ${debian}/copyright DESTINATION ${doc})
execute_process(COMMAND gzip -9n -c ${debian}/changelog OUTPUT_FILE ${doc}/changelog.gz
                COMMAND_ERROR_IS_FATAL ANY)
file(GLOB pages ${usr}/share/man/man*/*)
foreach(page ${pages})
  execute_process(COMMAND gzip -9n ${page} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
file(CHMOD_RECURSE ${usr}/share/doc
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
     DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                           WORLD_READ WORLD_EXECUTE)
execute_process(COMMAND ${CPACK_CUBEDEMO_STRIP} --remove-section=.comment --remove-section=.note
                        ${usr}/bin/${CPACK_PACKAGE_NAME} COMMAND_ERROR_IS_FATAL ANY)
