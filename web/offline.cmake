# The installable page that plays with no network: its manifest, its icons made from the
# program's icon, and the service worker that keeps every file of the page under a name
# made from their content. Included by web/CMakeLists.txt, after QK_WEB_OUT is set.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(qk_offline_sources "${CMAKE_CURRENT_LIST_DIR}/offline")
set(qk_offline_tools "${CMAKE_CURRENT_LIST_DIR}/../tools/offline")
set(qk_offline_icon "${CMAKE_CURRENT_LIST_DIR}/../resources/quorlenix_kavo.ico")

add_custom_command(OUTPUT "${QK_WEB_OUT}/manifest.webmanifest"
                   COMMAND ${CMAKE_COMMAND} -E copy "${qk_offline_sources}/manifest.webmanifest" "${QK_WEB_OUT}/manifest.webmanifest"
                   DEPENDS "${qk_offline_sources}/manifest.webmanifest")
add_custom_command(OUTPUT "${QK_WEB_OUT}/icon-192.png" "${QK_WEB_OUT}/icon-512.png"
                   COMMAND "${Python3_EXECUTABLE}" "${qk_offline_tools}/make_icons.py" "${qk_offline_icon}" "${QK_WEB_OUT}" 192 512
                   DEPENDS "${qk_offline_tools}/make_icons.py" "${qk_offline_icon}"
                   COMMENT "Making the page's icons"
                   VERBATIM)
add_custom_target(offline_files ALL DEPENDS "${QK_WEB_OUT}/manifest.webmanifest" "${QK_WEB_OUT}/icon-192.png"
                                            "${QK_WEB_OUT}/icon-512.png")

# The worker's list and hashes must be of the final files: it is written after every other
# target of this folder, whichever they are, at each build (it is rewritten only when it
# changes).
function(qk_offline_worker)
  get_property(others DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}" PROPERTY BUILDSYSTEM_TARGETS)
  add_custom_target(offline_worker ALL
                    COMMAND "${Python3_EXECUTABLE}" "${qk_offline_tools}/make_service_worker.py"
                            "${qk_offline_sources}/service-worker.js.in" "${QK_WEB_OUT}"
                    VERBATIM)
  add_dependencies(offline_worker ${others})
endfunction()
cmake_language(DEFER CALL qk_offline_worker)
