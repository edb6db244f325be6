# Warnings every target of ours links, each kept for a reason.
add_library(project_warnings INTERFACE)
target_compile_options(project_warnings INTERFACE
  -Wall -Wextra            # the usual set
  -Wpedantic               # stay portable to the Android toolchain
  -Wshadow                 # a shadowed member is a classic source of board bugs
  -Wnon-virtual-dtor       # components and states are deleted through base pointers
  -Wold-style-cast         # casts must be visible and deliberate
  -Woverloaded-virtual     # lifecycle hooks must override, not hide
  -Wimplicit-fallthrough   # switch fallthrough must be marked
)
if(GOMOKU_WERROR)
  target_compile_options(project_warnings INTERFACE -Werror)
endif()
