# Include folders per target. Nothing gets the source root as an include folder:
# a target's public headers are linked one by one under
# build/<preset>/include/<target>/, at their usual paths ("engine/ui/Button.h"),
# so code sees the public headers of what it links and nothing else, neither
# the modules it does not link nor anyone's internal/ folder.

# clearance_public_headers(TARGET DIR [HEADERS h...] [EXCLUDE h...])
# DIR's headers (*.h, not those of its subfolders), or only HEADERS, are
# TARGET's public face.
function(clearance_public_headers target dir)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "HEADERS;EXCLUDE")
  if(arg_HEADERS)
    set(headers ${arg_HEADERS})
  else()
    file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/${dir} ${PROJECT_SOURCE_DIR}/${dir}/*.h)
    if(arg_EXCLUDE)
      list(REMOVE_ITEM headers ${arg_EXCLUDE})
    endif()
  endif()
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  file(REMOVE_RECURSE ${root}/${dir})  # links of headers since removed
  file(MAKE_DIRECTORY ${root}/${dir})
  foreach(h IN LISTS headers)
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${dir}/${h} ${root}/${dir}/${h} SYMBOLIC)
  endforeach()
  target_include_directories(${target} PUBLIC ${root})
endfunction()

# clearance_internal_headers(TARGET DIR)
# DIR/internal/ for TARGET's own sources only. TARGET_internal carries it for
# the module's own white-box tests and benchmarks; no other module and no game
# code links it.
function(clearance_internal_headers target dir)
  set(root ${PROJECT_BINARY_DIR}/internal/${target})
  file(MAKE_DIRECTORY ${root}/${dir})
  file(REMOVE ${root}/${dir}/internal)
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${dir}/internal ${root}/${dir}/internal SYMBOLIC)
  target_include_directories(${target} PRIVATE ${root})
  add_library(${target}_internal INTERFACE)
  target_include_directories(${target}_internal INTERFACE ${root})
  target_link_libraries(${target}_internal INTERFACE ${target})
endfunction()

# clearance_folder_include(TARGET PUBLIC|PRIVATE DIR)
# All of DIR at its own path ("game/run/Pause.h", "tests/game/GameFixture.h"):
# for the game, the tools and the test and benchmark programs, which have no
# internals of their own.
function(clearance_folder_include target scope dir)
  set(root ${PROJECT_BINARY_DIR}/folders/${target})
  get_filename_component(parent ${root}/${dir} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(REMOVE ${root}/${dir})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${dir} ${root}/${dir} SYMBOLIC)
  target_include_directories(${target} ${scope} ${root})
endfunction()
