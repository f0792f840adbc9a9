# The memo folders of the program folder: data/chengguo (research results),
# data/jueyi (resolutions) and data/lunwen (abstracts). They always exist;
# made at every build, so a program folder whose folders were removed gets
# them back (the program also makes them at start-up).
add_custom_target(memofolders ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory
          ${OSTREVIN_APP_DIR}/data/chengguo ${OSTREVIN_APP_DIR}/data/jueyi ${OSTREVIN_APP_DIR}/data/lunwen)
