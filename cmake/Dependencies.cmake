# Every third-party library comes from Debian's packages (scripts/deps.sh installs them).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SDL2 REQUIRED)
# Xlib, for what the X server says of the window where SDL's figures fall short; without it those answers are
# SDL's alone.
find_package(X11)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(LUA51 REQUIRED IMPORTED_TARGET lua5.1)
pkg_check_modules(VORBIS REQUIRED IMPORTED_TARGET vorbisfile vorbis ogg)
pkg_check_modules(VORBISENC IMPORTED_TARGET vorbisenc)
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(JPEG REQUIRED IMPORTED_TARGET libjpeg)
pkg_check_modules(FREETYPE IMPORTED_TARGET freetype2)
find_package(pugixml REQUIRED)
find_package(utf8cpp QUIET)
find_path(UTFCPP_INCLUDE_DIR utf8.h PATH_SUFFIXES utf8cpp REQUIRED)
# The tests and benchmarks alone need GoogleTest and Google Benchmark: the program, its content and its icons
# build without them, so the first command installs neither. The test command requires them
# (CORVANE_TESTS=ON), so that a missing one stops its configure rather than leaving the tests out.
option(CORVANE_TESTS "Require GoogleTest and Google Benchmark for the tests and benchmarks" OFF)
if(CORVANE_TESTS)
  set(CORVANE_TEST_LIBS REQUIRED)
else()
  set(CORVANE_TEST_LIBS QUIET)
endif()
find_package(GTest ${CORVANE_TEST_LIBS})
find_package(benchmark ${CORVANE_TEST_LIBS})
