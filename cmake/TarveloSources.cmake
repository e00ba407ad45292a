# Collects the .cpp files below the given top-level folders.
function(tarvelo_collect_sources out)
  set(result)
  foreach(dir ${ARGN})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND result ${found})
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# The standard and XML headers most sources include, parsed once per target
# instead of once per source. Targets built with the same flags share one:
# target_precompile_headers(<other> REUSE_FROM <target>).
function(tarvelo_precompile_std target)
  target_precompile_headers(${target} PRIVATE
    <algorithm> <cmath> <cstdio> <cstdlib> <cstring> <functional> <map> <memory> <set>
    <string> <utility> <vector> <tinyxml.h>)
endfunction()
