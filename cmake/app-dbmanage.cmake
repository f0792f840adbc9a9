# The management database database/dbmanage.mdb of the program folder: the
# field dictionary, the code tables and the certificate-number counters,
# generated from the readable sources in resources/dbmanage/ (one UTF-8 .tsv
# file per table). Rebuilt whenever a source or the generator changes; the same
# sources always give the same bytes.

add_executable(mkdbmanage ${CMAKE_SOURCE_DIR}/buildtools/mkdbmanage.cpp)
target_link_libraries(mkdbmanage PRIVATE ostrevin_core)
set_target_properties(mkdbmanage PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/buildtools)

file(GLOB DBMANAGE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/dbmanage/*.tsv)
set(DBMANAGE_FILE ${OSTREVIN_APP_DIR}/database/dbmanage.mdb)

add_custom_command(
  OUTPUT ${DBMANAGE_FILE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${OSTREVIN_APP_DIR}/database
  COMMAND mkdbmanage ${CMAKE_SOURCE_DIR}/resources/dbmanage ${DBMANAGE_FILE}
  DEPENDS mkdbmanage ${DBMANAGE_SOURCES}
  COMMENT "Generating the management database database/dbmanage.mdb"
  VERBATIM)
add_custom_target(dbmanage ALL DEPENDS ${DBMANAGE_FILE})
