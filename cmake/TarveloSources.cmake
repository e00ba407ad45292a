# Collects the .cpp files below the given top-level folders.
function(tarvelo_collect_sources out)
  set(result)
  foreach(dir ${ARGN})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND result ${found})
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# With TARVELO_UNITY_BUILD the target's sources are compiled a batch at a
# time, each batch as one source: the headers they share are parsed once per
# batch, so a full build costs far less; a change to one source recompiles
# its batch. File-local names must therefore differ between the sources of
# one target.
function(tarvelo_unity_build target)
  if(TARVELO_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${TARVELO_UNITY_BATCH_SIZE})
    # GCC takes the batched sources for headers and would warn of every test
    # fixture in an anonymous namespace.
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endif()
endfunction()

# The standard and XML headers most sources include, parsed once per target
# instead of once per source. Targets built with the same flags share one:
# target_precompile_headers(<other> REUSE_FROM <target>).
function(tarvelo_precompile_std target)
  target_precompile_headers(${target} PRIVATE
    <algorithm> <cmath> <cstdio> <cstdlib> <cstring> <functional> <map> <memory> <set>
    <string> <utility> <vector> <tinyxml.h>)
endfunction()
