# The freeglut release that the Windows build compiles and the web build takes its headers and
# font from, as Debian's source package of it unpacks; scripts/common.sh reads it from here.
set(CUBEDEMO_FREEGLUT_VERSION 3.4.0)
