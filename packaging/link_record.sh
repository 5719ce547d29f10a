#!/bin/sh
# Runs a link command, the arguments after the first, and writes what it prints on standard
# output into the first: the linker's trace of the files it took (wasm-ld --trace), which the web
# zip's notices are checked against (packaging/notices.cmake).
record=$1
shift
exec "$@" >"$record"
