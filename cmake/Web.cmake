# The browser build (emscripten, through ./web.sh): the libraries come from GOMOKU_WEB_PREFIX,
# built from Debian's sources by tools/web/build-deps.sh; the generated assets from the desktop
# build's GOMOKU_HOST_ASSETS (its tools run on this machine, not in the browser).
set(GOMOKU_WEB_PREFIX "" CACHE PATH "Libraries built for the browser (tools/web/build-deps.sh)")
set(GOMOKU_HOST_ASSETS "" CACHE PATH "The desktop build's generated assets folder")
set(GOMOKU_WEB_DIST "${CMAKE_BINARY_DIR}/dist" CACHE PATH "Where the page and what it loads go")
if(NOT GOMOKU_WEB_PREFIX OR NOT EXISTS ${GOMOKU_WEB_PREFIX}/lib/libSDL2.a)
  message(FATAL_ERROR "GOMOKU_WEB_PREFIX holds no browser libraries; build with ./web.sh")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH ${GOMOKU_WEB_PREFIX})
list(APPEND CMAKE_PREFIX_PATH ${GOMOKU_WEB_PREFIX})
set(ENV{PKG_CONFIG_LIBDIR} ${GOMOKU_WEB_PREFIX}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
# Threads in web workers need every object built with them; the parsers rely on exceptions.
add_compile_options(-pthread -fexceptions)
add_link_options(-pthread -fexceptions)
set(THREADS_PREFER_PTHREAD_FLAG ON)
