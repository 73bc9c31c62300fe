# The web page of pixel-detective (web/page/: the page with its bridge, the host page, the offline
# copy): its assets are packed into the page's file system at /assets, and the program is told to
# read them there rather than from the source tree.
include(${CMAKE_SOURCE_DIR}/web/WebExecutable.cmake)
pd_web_executable(pixel-detective PUBLISH PRELOAD "${CMAKE_SOURCE_DIR}/assets@/assets")
# Notes for the people who make the assets are not game data, nor are the licences, which the
# game never reads: publish.mjs lays them out beside the page.
target_link_options(pixel-detective PRIVATE "SHELL:--exclude-file *README.md" "SHELL:--exclude-file *LICENSE.txt")

get_target_property(pd_app_definitions pixel-detective COMPILE_DEFINITIONS)
list(FILTER pd_app_definitions EXCLUDE REGEX "^PD_ASSETS_DIR=")
list(APPEND pd_app_definitions "PD_ASSETS_DIR=\"/assets\"")
set_target_properties(pixel-detective PROPERTIES COMPILE_DEFINITIONS "${pd_app_definitions}")
