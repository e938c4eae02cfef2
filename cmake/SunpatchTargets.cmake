# Helpers shared by every target of our own code.

# Warnings are errors on our code only; third-party headers come in as SYSTEM.
function(sunpatch_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
endfunction()

# A static library made of every .cpp below `dir`. New files need no CMake edit.
function(sunpatch_library target dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}")
  sunpatch_warnings(${target})
endfunction()
