# The browser build's libraries: built for WebAssembly from Debian's source packages by
# scripts/web-deps into PINQUEST_WEB_DEPS, under the names the desktop build links.
set(PINQUEST_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH
    "Where scripts/web-deps installed the WebAssembly libraries")
list(APPEND CMAKE_PREFIX_PATH "${PINQUEST_WEB_DEPS}")
list(APPEND CMAKE_FIND_ROOT_PATH "${PINQUEST_WEB_DEPS}")
# web/include fills in what emscripten's C++ library lacks (<coroutine>, floating-point
# <charconv>); the header-only libraries (nlohmann-json, tweeny, CLI11) were copied into the
# prefix from Debian's packages.
include_directories(SYSTEM "${CMAKE_SOURCE_DIR}/web/include" "${PINQUEST_WEB_DEPS}/include")

# Content loading reports faults by catching the JSON reader's exceptions. -sUSE_SDL=0 keeps
# emscripten's own SDL 1 headers and library out of the way of the SDL2 built here.
add_compile_options(-fexceptions -sUSE_SDL=0 -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions -sUSE_SDL=0)

# A static library's package may name its target "<name>-static"; the game links the plain name.
function(pinquest_web_target name)
  if(TARGET ${name})
    return()
  endif()
  foreach(candidate IN LISTS ARGN)
    if(TARGET ${candidate})
      add_library(${name} INTERFACE IMPORTED)
      target_link_libraries(${name} INTERFACE ${candidate})
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "${name} is not among the libraries in ${PINQUEST_WEB_DEPS}: run scripts/web")
endfunction()

# Emscripten's sysroot has an SDL2 package of its own (a port it would download): name ours.
foreach(package SDL2 SDL2_ttf SDL2_image SDL2_mixer box2d freetype)
  set(${package}_DIR "${PINQUEST_WEB_DEPS}/lib/cmake/${package}" CACHE PATH "" FORCE)
endforeach()
find_package(SDL2 REQUIRED CONFIG)
pinquest_web_target(SDL2::SDL2 SDL2::SDL2-static)
find_package(SDL2_ttf REQUIRED CONFIG)
pinquest_web_target(SDL2_ttf::SDL2_ttf SDL2_ttf::SDL2_ttf-static)
# SDL_image reads PNG files with its own stb_image and writes them with its own miniz, yet its
# package still asks for libpng; an empty stand-in answers that question.
add_library(PNG::PNG INTERFACE IMPORTED)
find_package(SDL2_image REQUIRED CONFIG)
pinquest_web_target(SDL2_image::SDL2_image SDL2_image::SDL2_image-static)
find_package(box2d REQUIRED CONFIG)
# Box2D was built with the game's settings (web/box2d/b2_user_settings.h, installed beside it).
add_compile_definitions(B2_USER_SETTINGS)
find_package(SQLite3 REQUIRED)
find_package(Threads REQUIRED)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
add_library(CLI11::CLI11 INTERFACE IMPORTED)

# Sound is optional here: without SDL_mixer the game plays silent and says so once.
find_package(SDL2_mixer CONFIG)
set(PINQUEST_WEB_EXCLUDE "^$")
if(SDL2_mixer_FOUND)
  pinquest_web_target(SDL2_mixer::SDL2_mixer SDL2_mixer::SDL2_mixer-static)
  set(PINQUEST_MIXER_LIBS SDL2_mixer::SDL2_mixer)
else()
  message(STATUS "SDL_mixer is not built for WebAssembly: the browser game will be silent")
  set(PINQUEST_WEB_EXCLUDE "/src/platform/audio/mixer_audio_backend\\.cpp$")
  add_compile_definitions(PINQUEST_NO_MIXER)
endif()

# The page's program: pinquest.js, pinquest.wasm and the content packed in pinquest.data, with
# the page itself (web/index.html) beside them.
function(pinquest_web_page)
  add_executable(pinquest src/app/browser/main.cpp)
  target_compile_options(pinquest PRIVATE ${PINQUEST_WARNINGS})
  target_link_libraries(pinquest PRIVATE pinquest_app)
  set(fonts /usr/share/fonts/truetype/dejavu)
  target_link_options(pinquest PRIVATE
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=67108864
    -sFORCE_FILESYSTEM=1
    -lidbfs.js
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/profile.js"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    # The game finds its fonts where Debian keeps them.
    "SHELL:--preload-file ${fonts}/DejaVuSans.ttf@${fonts}/DejaVuSans.ttf"
    "SHELL:--preload-file ${fonts}/DejaVuSans-Bold.ttf@${fonts}/DejaVuSans-Bold.ttf"
    "-sEXPORTED_RUNTIME_METHODS=['ccall','cwrap','UTF8ToString']"
    # SDL2's audio and main loop code calls the page functions listed there (as emscripten's own
    # SDL2 does); a file, since their names start with a dollar sign.
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library_funcs.txt")
  set_target_properties(pinquest PROPERTIES SUFFIX ".js" LINK_DEPENDS
    "${CMAKE_SOURCE_DIR}/web/profile.js;${CMAKE_SOURCE_DIR}/web/library_funcs.txt")
  add_custom_command(TARGET pinquest POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/web/index.html
            ${CMAKE_BINARY_DIR}/index.html)
endfunction()
