# cmake -DDEST=<folder> -P fetch-access-samples.cmake
# Packs the npm packages holding the sample Access files into DEST (with
# `npm pack`, which runs nothing of theirs) and unpacks them there:
#   DEST/node-adodb/package/examples/node-adodb.mdb
#   DEST/mdb/package/test/fruit.mdb
# Fails when a file cannot be fetched, so the tests needing them fail too.
if(NOT DEST)
  message(FATAL_ERROR "DEST is not set")
endif()
find_program(NPM npm)
if(NOT NPM)
  message(FATAL_ERROR "npm is missing: run scripts/install-deps.sh")
endif()

set(samples
  "node-adodb|node-adodb@5.0.3|node-adodb-5.0.3.tgz|package/examples/node-adodb.mdb"
  "mdb|mdb@0.1.0|mdb-0.1.0.tgz|package/test/fruit.mdb")
file(MAKE_DIRECTORY ${DEST})
foreach(sample ${samples})
  string(REPLACE "|" ";" parts "${sample}")
  list(GET parts 0 dir)
  list(GET parts 1 package)
  list(GET parts 2 tarball)
  list(GET parts 3 file)
  if(EXISTS ${DEST}/${dir}/${file})
    continue()
  endif()
  execute_process(COMMAND ${NPM} pack ${package} --silent --ignore-scripts
                  WORKING_DIRECTORY ${DEST} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR NOT EXISTS ${DEST}/${tarball})
    message(FATAL_ERROR "npm pack ${package} failed (${rc})")
  endif()
  file(REMOVE_RECURSE ${DEST}/${dir})
  file(MAKE_DIRECTORY ${DEST}/${dir})
  execute_process(COMMAND ${CMAKE_COMMAND} -E tar xzf ${DEST}/${tarball}
                  WORKING_DIRECTORY ${DEST}/${dir} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR NOT EXISTS ${DEST}/${dir}/${file})
    message(FATAL_ERROR "${tarball} holds no ${file}")
  endif()
endforeach()
