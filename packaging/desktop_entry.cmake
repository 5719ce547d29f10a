# Run by `cmake --install` (and so by the Debian build): installs the desktop entry with an
# Exec that starts the installed demo. The bare name where the install's bin folder is on the
# usual PATH, the full path elsewhere (/opt/cubedemo/bin is on no one's PATH), quoted as desktop
# entries quote.
set(bindir ${cubedemo_bindir})
if(NOT IS_ABSOLUTE "${bindir}")
  set(bindir "${CMAKE_INSTALL_PREFIX}/${bindir}")
endif()
cmake_path(NORMAL_PATH bindir)
string(REGEX REPLACE "(.)/+$" "\\1" bindir "${bindir}")
if(bindir MATCHES "^(/usr/local/bin|/usr/bin|/bin)$")
  set(exec cubedemo)
else()
  set(exec "${bindir}/cubedemo")
  string(REPLACE "%" "%%" exec "${exec}")
  if(exec MATCHES "[^A-Za-z0-9/._+,=@:%-]")
    # Inside the quotes \ " ` $ take a backslash, and the entry's string escaping doubles
    # every backslash.
    string(REPLACE "\\" "\\\\\\\\" exec "${exec}")
    string(REGEX REPLACE "([\"`$])" "\\\\\\\\\\1" exec "${exec}")
    set(exec "\"${exec}\"")
  endif()
endif()

set(datadir ${cubedemo_datadir})
if(NOT IS_ABSOLUTE "${datadir}")
  set(datadir "${CMAKE_INSTALL_PREFIX}/${datadir}")
endif()

file(READ ${cubedemo_entry} entry)
string(REPLACE "\nExec=cubedemo\n" "\nExec=${exec}\n" written "${entry}")
if(written STREQUAL entry AND NOT exec STREQUAL "cubedemo")
  message(FATAL_ERROR "${cubedemo_entry} has no line Exec=cubedemo to write the path into")
endif()
file(WRITE ${cubedemo_written} "${written}")
file(INSTALL DESTINATION "${datadir}/applications" TYPE FILE
     PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ FILES ${cubedemo_written})
