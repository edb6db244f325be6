# deep_json_file(FILE PREFIX SUFFIX)
# Writes FILE: PREFIX, an array nested 100,000 deep, SUFFIX. (Positional: a list of keyword
# arguments would split texts holding an open "[".) Generated at
# configure time rather than kept in git: a fuzz seed or a broken asset far past the readers'
# nesting limit, so a reader that lost the limit is caught recursing through it.
include_guard(GLOBAL)

function(deep_json_file file prefix suffix)
  string(REPEAT "[" 100000 open)
  string(REPEAT "]" 100000 close)
  set(text "${prefix}${open}${close}${suffix}")
  # Written only when it changes, so a re-run of CMake does not touch what depends on it.
  if(EXISTS ${file})
    file(READ ${file} old)
    if(old STREQUAL text)
      return()
    endif()
  endif()
  file(WRITE ${file} "${text}")
endfunction()

# Room for the deep seeds in a JSON fuzz target's runs (libFuzzer cuts longer inputs).
set(DEEP_JSON_MAX_LEN 262144)
