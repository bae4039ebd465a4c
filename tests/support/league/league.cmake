# The fake league: part of the test support, and the `league-server` program
# to try the league screens with. Every .cpp/.h in this folder belongs to it.
file(GLOB LEAGUE_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp ${CMAKE_CURRENT_LIST_DIR}/*.h)
list(FILTER LEAGUE_SOURCES EXCLUDE REGEX "/tst_[^/]*$")
target_sources(test_support PRIVATE ${LEAGUE_SOURCES})

add_executable(league-server ${CMAKE_CURRENT_LIST_DIR}/program/league_server.cpp)
target_link_libraries(league-server PRIVATE test_support)
set_target_properties(league-server PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${QUILLON_BIN_DIR}
                                               BUILD_RPATH "${QUILLON_BIN_DIR};${QUILLON_DATA_DIR}")
