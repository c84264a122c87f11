# The browser build's libraries: the static wasm prefix that scripts/web builds, found
# through its pkg-config files (PKG_CONFIG_LIBDIR points there) under the target names
# the native build uses. Each -lNAME becomes the archive's path: a bare -lSDL2_mixer on
# emcc's link line would fetch one of emscripten's own ports instead of our library.
find_package(PkgConfig REQUIRED)

function(plumvale_web_package name module)
  pkg_check_modules(${name}_PC REQUIRED ${module})
  set(libs "")
  foreach(flag IN LISTS ${name}_PC_STATIC_LDFLAGS)
    if(flag MATCHES "^-l(.+)$")
      set(found "")
      foreach(dir IN LISTS ${name}_PC_STATIC_LIBRARY_DIRS)
        if(NOT found AND EXISTS "${dir}/lib${CMAKE_MATCH_1}.a")
          set(found "${dir}/lib${CMAKE_MATCH_1}.a")
        endif()
      endforeach()
      if(found)
        list(APPEND libs "${found}")
      else()
        list(APPEND libs "${flag}")  # a part of emscripten's own libc, such as -lm
      endif()
    elseif(NOT flag MATCHES "^-L")
      list(APPEND libs "${flag}")
    endif()
  endforeach()
  add_library(PkgConfig::${name} INTERFACE IMPORTED GLOBAL)
  # SDL2's own headers before the SDL 1 headers emscripten ships.
  set_target_properties(PkgConfig::${name} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${${name}_PC_STATIC_INCLUDE_DIRS}"
    INTERFACE_COMPILE_OPTIONS "${${name}_PC_STATIC_CFLAGS_OTHER}"
    INTERFACE_LINK_LIBRARIES "${libs}")
endfunction()

plumvale_web_package(CAIRO cairo)
plumvale_web_package(PIXMAN pixman-1)
plumvale_web_package(PANGO pangocairo)
plumvale_web_package(FREETYPE freetype2)
plumvale_web_package(SDL2 sdl2)
plumvale_web_package(SDL2_MIXER SDL2_mixer)
plumvale_web_package(SQLITE sqlite3)
plumvale_web_package(GLIB glib-2.0)
# The browser has no ALSA; the mixer backend does not quiet it there.
add_library(PkgConfig::ALSA INTERFACE IMPORTED GLOBAL)

find_package(nlohmann_json 3.10 REQUIRED)
find_package(Threads REQUIRED)

# The game throws and catches (bad content, bad script lines): without this the first
# throw aborts.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
