# The about box's sound, begin.wav, in the program folder.
configure_file(${CMAKE_SOURCE_DIR}/resources/begin.wav ${OSTREVIN_APP_DIR}/begin.wav COPYONLY)
