# Where the running game finds assets/: the source tree, or "" in the browser, whose files sit at /assets.
if(NOT DEFINED DUV_ASSET_SOURCE_DIR)
  set(DUV_ASSET_SOURCE_DIR ${CMAKE_SOURCE_DIR})
endif()

# duv_module(<target> <folder> <deps...>): a static library of every .cpp below <folder>.
# A folder with no sources yet becomes an interface library, so modules can land one at a time.
# Each module sees only its own headers and those of the modules it links: its include folder holds one
# link, <folder> to the source folder, so "platform/render/Renderer.h" resolves only where render is linked.
# An include across the order is a compile error, not something only the linker may notice.
function(duv_module target folder)
  set(layer ${CMAKE_BINARY_DIR}/layers/${target})
  get_filename_component(parent ${layer}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${layer}/${folder} SYMBOLIC)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  if(sources)
    add_library(${target} STATIC ${sources})
    target_compile_options(${target} PRIVATE ${DUV_WARNINGS})
    target_include_directories(${target} PUBLIC ${layer})
    target_link_libraries(${target} PUBLIC ${ARGN})
    target_compile_definitions(${target} PUBLIC DUV_SOURCE_DIR="${DUV_ASSET_SOURCE_DIR}")
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${layer})
    target_link_libraries(${target} INTERFACE ${ARGN})
  endif()
endfunction()

# duv_test_dir(<name> <folder> <libs...>): one GoogleTest program of every .cpp below <folder>.
function(duv_test_dir name folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  if(DUV_UNITY_TESTS)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON)
  endif()
  target_compile_options(${name} PRIVATE ${DUV_WARNINGS})
  # Tests reach their own helpers by "tests/..." paths.
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE DUV_SOURCE_DIR="${CMAKE_SOURCE_DIR}" DUV_BINARY_DIR="${CMAKE_BINARY_DIR}")
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
endfunction()
