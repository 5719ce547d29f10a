# The changelog's newest entry against the project's version (packaging/changelog_version.cmake):
# every revision that Debian's archive and its derivatives add builds; another upstream version
# does not. Run as cmake -P changelog_version_test.cmake; it fails naming each row that is wrong.
include(${CMAKE_CURRENT_LIST_DIR}/../../packaging/changelog_version.cmake)

# Each row: the version of the entry, and whether it names 1.0.0.
set(rows
  "1.0.0 TRUE"
  "1.0.0+b1 TRUE"           # a binNMU, as the release team's rebuilds write it
  "1.0.0+b12 TRUE"
  "1.0.0+nmu1 TRUE"         # a maintainer's upload of someone else's package
  "1.0.0+deb12u1 TRUE"      # a stable update, or a security one
  "1.0.0+deb13u2 TRUE"
  "1.0.0+deb13u1+b1 TRUE"   # a binNMU of it
  "1.0.0~bpo12+1 TRUE"      # a backport
  "1.0.0~bpo13+1+b2 TRUE"
  "1.0.0~deb12u1 TRUE"
  "1.0.0-1 TRUE"            # packaged apart from the tree, with a Debian revision
  "1.0.0-1ubuntu0.1 TRUE"
  "1.0.0ubuntu1 TRUE"       # a derivative's own revision of a native package
  "2:1.0.0 TRUE"            # an epoch
  "2:1.0.0+b1 TRUE"
  "1.0.1 FALSE"             # other upstream versions
  "1.1.0 FALSE"
  "2.0.0 FALSE"
  "0.9.9 FALSE"
  "11.0.0 FALSE"
  "1.0 FALSE"
  "1.0.0.1 FALSE"           # the old way of numbering an NMU, read as a new upstream version
  "1.0.01 FALSE"
  "1.0.00+b1 FALSE"
  "1x0x0 FALSE"             # the dots are dots
  "2:1.0.1 FALSE"
)
set(wrong "")
foreach(row IN LISTS rows)
  separate_arguments(row UNIX_COMMAND "${row}")
  list(GET row 0 version)
  list(GET row 1 expected)
  cubedemo_changelog_names_version(
    "cubedemo (${version}) unstable; urgency=medium, binary-only=yes" 1.0.0 names)
  if(NOT names STREQUAL expected)
    string(APPEND wrong "\n  ${version}: ${names}, not ${expected}")
  endif()
endforeach()
# The package's own name, and the line's shape around the version.
foreach(line "other (1.0.0) unstable; urgency=medium" "cubedemo 1.0.0 unstable"
             "cubedemo (1.0.0)" " cubedemo (1.0.0) unstable; urgency=medium")
  cubedemo_changelog_names_version("${line}" 1.0.0 names)
  if(names)
    string(APPEND wrong "\n  \"${line}\": taken as an entry for 1.0.0")
  endif()
endforeach()
if(wrong)
  message(FATAL_ERROR "Changelog entries judged wrongly against 1.0.0:${wrong}")
endif()
