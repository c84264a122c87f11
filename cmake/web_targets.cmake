# The browser build's two programs from the same sources (scripts/web builds both):
#   page/index.html   the game in a web page: content and fonts preloaded, saves on
#                     IndexedDB, the window's loop a step at each of the page's frames
#   node/plumvale.js  the headless runner under node, on the real file system, for
#                     comparing traces, mixdowns and shots with the native build
set(PLUMVALE_WEB_FONTS "" CACHE PATH "folder of the page's fonts and fonts.conf")
set(web_dir "${CMAKE_SOURCE_DIR}/web")

target_sources(pv_store PRIVATE "${CMAKE_SOURCE_DIR}/src/platform/web/save_sync.cpp")
target_sources(pv_window PRIVATE "${CMAKE_SOURCE_DIR}/src/platform/web/canvas_picture.cpp")

set(web_common_link
    -sALLOW_MEMORY_GROWTH=1
    # Cairo's and GLib's callbacks are called through pointers of other signatures.
    -sEMULATE_FUNCTION_POINTER_CASTS=1
    # SDL's audio asks for these JavaScript helpers (a file: CMake mangles their '$')
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web_dir}/library_funcs.json")

set(content "${CMAKE_SOURCE_DIR}/content")
target_link_options(plumvale PRIVATE ${web_common_link}
    -sMINIFY_HTML=0 -lidbfs.js
    "SHELL:--shell-file ${web_dir}/page/shell.html"
    "SHELL:--pre-js ${web_dir}/page/pre.js"
    "SHELL:--pre-js ${web_dir}/page/sound.js"
    "SHELL:--pre-js ${web_dir}/page/progress.js"
    "SHELL:--preload-file ${content}/library@/content/library"
    "SHELL:--preload-file ${content}/sounds@/content/sounds"
    "SHELL:--preload-file ${content}/settings.json@/content/settings.json"
    "SHELL:--preload-file ${content}/level.json@/content/level.json"
    "SHELL:--preload-file ${PLUMVALE_WEB_FONTS}@/fonts")
set_target_properties(plumvale PROPERTIES
    OUTPUT_NAME index SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/page"
    LINK_DEPENDS "${web_dir}/page/shell.html;${web_dir}/page/pre.js;${web_dir}/page/sound.js;${web_dir}/page/progress.js")

add_executable(plumvale_node "${CMAKE_SOURCE_DIR}/src/app/main.cpp")
target_link_libraries(plumvale_node PRIVATE pv_app)
target_link_options(plumvale_node PRIVATE ${web_common_link}
    -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sENVIRONMENT=node
    "SHELL:--pre-js ${web_dir}/node/pre.js")
set_target_properties(plumvale_node PROPERTIES
    OUTPUT_NAME plumvale SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/node"
    LINK_DEPENDS "${web_dir}/node/pre.js")
