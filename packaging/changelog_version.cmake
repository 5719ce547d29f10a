# The rule that ties debian/changelog to the project's version: the newest entry is this version
# itself, or a Debian revision of it that the archive's own tools add (a binNMU's +b1, an NMU's
# +nmu1, a stable update's +deb13u1, a backport's ~bpo13+1, a -1, an epoch), never another
# upstream version (1.0.1, 1.0.0.1): after the version comes no digit and no dot.
#   cubedemo_changelog_names_version(LINE VERSION RESULT) sets RESULT to TRUE or FALSE, for LINE
#   the changelog's first line.
function(cubedemo_changelog_names_version line version result)
  string(REPLACE "." "\\." pattern "${version}")
  if(line MATCHES "^cubedemo \\(([0-9]+:)?${pattern}([-+~A-Za-z][-+~.A-Za-z0-9]*)?\\) ")
    set(${result} TRUE PARENT_SCOPE)
  else()
    set(${result} FALSE PARENT_SCOPE)
  endif()
endfunction()
