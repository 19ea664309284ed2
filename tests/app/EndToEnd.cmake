# End-to-end checks of the built sporeguard program: the suite in endtoend/ runs the binary, and
# one plain ctest makes the headless screenshot the way a player or a CI script would.
if(TARGET test_app_endtoend)
  target_compile_definitions(test_app_endtoend PRIVATE SG_SPOREGUARD_BIN="$<TARGET_FILE:sporeguard>")
  add_dependencies(test_app_endtoend sporeguard)
endif()
add_test(NAME sporeguard_headless_screenshot
  COMMAND sporeguard --headless --frames 120
          --screenshot ${CMAKE_CURRENT_BINARY_DIR}/sporeguard_headless_screenshot.png
          --data-dir ${CMAKE_CURRENT_BINARY_DIR}/sporeguard_headless_screenshot_data)
set_tests_properties(sporeguard_headless_screenshot PROPERTIES
  ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
# The damaged-save suite starts the program over data directories it has broken itself.
if(TARGET test_app_corruption)
  target_compile_definitions(test_app_corruption PRIVATE SG_SPOREGUARD_BIN="$<TARGET_FILE:sporeguard>")
  target_link_libraries(test_app_corruption PRIVATE SQLite::SQLite3)
  add_dependencies(test_app_corruption sporeguard)
endif()
# The save suite runs the program over data directories it shares, fills or breaks.
if(TARGET test_app_saves)
  target_compile_definitions(test_app_saves PRIVATE SG_SPOREGUARD_BIN="$<TARGET_FILE:sporeguard>")
  target_link_libraries(test_app_saves PRIVATE SQLite::SQLite3)
  add_dependencies(test_app_saves sporeguard)
endif()
# Two devices of one player against the CouchDB test server.
if(TARGET test_app_cloud)
  target_compile_definitions(test_app_cloud PRIVATE SG_SPOREGUARD_BIN="$<TARGET_FILE:sporeguard>"
    SG_POUCHDB_SERVER="${CMAKE_SOURCE_DIR}/tools/pouchdb-server/node_modules/.bin/pouchdb-server")
  target_link_libraries(test_app_cloud PRIVATE SQLite::SQLite3)
  add_dependencies(test_app_cloud sporeguard)
endif()
