# Independent readers of the dBase/FoxPro writer: Debian's own python3 (never a
# python3 that a version manager puts first on PATH) with python3-dbfread and
# python3-dbf reads the files that dbfsample writes and compares every value.

add_executable(dbfsample ${CMAKE_SOURCE_DIR}/tests/exchange/readers/dbfsample.cpp)
target_link_libraries(dbfsample PRIVATE ostrevin_core)

add_test(NAME dbf_readers
         COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tests/exchange/readers/dbfreaders.py
                 $<TARGET_FILE:dbfsample>)
set_tests_properties(dbf_readers PROPERTIES TIMEOUT 120)
