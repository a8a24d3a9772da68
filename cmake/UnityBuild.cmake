# Batches of source files compiled as one: each batch parses the shared headers (GoogleTest, the engine, the
# standard library) once, and at -O0 emits their inline code once, which takes the sanitizer build from about
# 650 to 250 CPU seconds. The sanitizer flavour uses it (scripts/build.sh asan), the normal flavour for the tests
# only; the libraries keep one object a file there, which rebuilds less after an edit and gives clang-tidy a
# file-by-file compile database.
option(DUV_UNITY_BUILD "Compile source files in batches of 8 (faster full builds)" OFF)
# Only the test programs in batches: the normal flavour, whose libraries clang-tidy reads file by file.
option(DUV_UNITY_TESTS "Compile the test programs' files in batches of 8" OFF)
set(CMAKE_UNITY_BUILD_BATCH_SIZE 8)
if(DUV_UNITY_BUILD)
  set(CMAKE_UNITY_BUILD ON)
endif()

# Files that keep a private name (in an anonymous namespace) that a neighbour in the same program also uses,
# or whose file-local types would clash with a neighbour's: they compile alone. Called in the folder that makes
# the program (source file properties belong to a folder).
function(duv_unity_alone)
  if(DUV_UNITY_BUILD OR DUV_UNITY_TESTS)
    list(TRANSFORM ARGN PREPEND ${CMAKE_SOURCE_DIR}/)
    set_source_files_properties(${ARGN} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
endfunction()
