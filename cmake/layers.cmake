# One library per folder of src/, linked in layers. Each library sees only
# the folders it may use: its include path is a folder of links to exactly
# those, so a file that reaches up to a layer above its own does not build.
#
#   console   the PC console model           (the C++ library only)
#   model     values and rules               console
#   store     the data files                 console, model
#   terminal  the real device                console
#   screens   everything the user sees       console, model, store
#   cli       the commands                   console, model, store, screens
#   app       main and the wiring            all of them

set(VELMORA_LAYER_VIEWS ${CMAKE_BINARY_DIR}/layers)

# The include folder for a library that may use `folders`.
function(velmora_layer_view name)
  set(view ${VELMORA_LAYER_VIEWS}/${name})
  file(REMOVE_RECURSE ${view})
  file(MAKE_DIRECTORY ${view})
  foreach(folder ${ARGN})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${view}/${folder} SYMBOLIC)
  endforeach()
endfunction()

# velmora_layer(NAME name USES folder... LINKS library...)
function(velmora_layer)
  cmake_parse_arguments(LAYER "" "NAME" "USES;LINKS" ${ARGN})
  velmora_layer_view(${LAYER_NAME} ${LAYER_USES} ${LAYER_NAME})
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${LAYER_NAME}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  add_library(velmora_${LAYER_NAME} STATIC ${sources})
  target_include_directories(velmora_${LAYER_NAME} PRIVATE ${VELMORA_LAYER_VIEWS}/${LAYER_NAME})
  if(LAYER_LINKS)
    target_link_libraries(velmora_${LAYER_NAME} PUBLIC ${LAYER_LINKS})
  endif()
endfunction()

velmora_layer(NAME console)
velmora_layer(NAME model USES console LINKS velmora_console)
velmora_layer(NAME store USES console model LINKS velmora_model)
velmora_layer(NAME terminal USES console LINKS velmora_console)
velmora_layer(NAME screens USES console model store LINKS velmora_store)
velmora_layer(NAME cli USES console model store screens LINKS velmora_screens)
velmora_layer(NAME app USES console model store terminal screens cli LINKS velmora_cli velmora_terminal)

# Only the terminal device sees curses.
set(CURSES_NEED_NCURSES TRUE)
set(CURSES_NEED_WIDE TRUE)
find_package(Curses REQUIRED)
target_include_directories(velmora_terminal PRIVATE ${CURSES_INCLUDE_DIRS})

add_executable(velmora src/app/main.cpp)
target_include_directories(velmora PRIVATE ${VELMORA_LAYER_VIEWS}/app)
target_link_libraries(velmora PRIVATE velmora_app)
target_compile_definitions(velmora PRIVATE VELMORA_VERSION="${PROJECT_VERSION}")
