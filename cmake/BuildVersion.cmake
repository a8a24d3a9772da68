# Writes the build's version header: the project version and the commit it was built from. Run at every
# build (cmake -P), it rewrites the file only when a value changed, so nothing rebuilds without need.
# Inputs: VERSION, SOURCE_DIR, OUT.
execute_process(COMMAND git -C "${SOURCE_DIR}" rev-parse --short=10 HEAD
                OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE rc)
# A copy without .git (the Debian package's build) names its commit in debian/commit.
if(NOT rc EQUAL 0)
  set(commit "")
endif()
if(commit STREQUAL "" AND EXISTS "${SOURCE_DIR}/debian/commit")
  file(STRINGS "${SOURCE_DIR}/debian/commit" commit LIMIT_COUNT 1)
endif()
if(commit STREQUAL "")
  set(commit "unknown")
endif()
set(text "// Made by cmake/BuildVersion.cmake at build time; do not edit.\n#pragma once\n#define DUV_PROJECT_VERSION \"${VERSION}\"\n#define DUV_COMMIT \"${commit}\"\n")
set(old "")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUT}" "${text}")
endif()
