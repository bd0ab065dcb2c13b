# cmake -P: configures the project with BINDIR games/bin and DATADIR lib/data, builds
# wse-cli, installs it and the example data each from its own folder, moves the install and
# runs the moved wse-cli without data beside it: it must seed the user's data folder from
# the installed example and list its sets. Given SOURCE_DIR, WORK_DIR, GENERATOR,
# CXX_COMPILER and QT6_DIR by tests/install/CMakeLists.txt.
function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
        string(JOIN " " command ${ARGN})
        message(FATAL_ERROR "${command}\nfailed (${rc}):\n${out}${err}")
    endif()
    set(out "${out}" PARENT_SCOPE)
    set(err "${err}" PARENT_SCOPE)
endfunction()

set(build ${WORK_DIR}/build)
set(installed ${WORK_DIR}/prefix)
set(moved ${WORK_DIR}/moved)
set(home ${WORK_DIR}/home)
file(REMOVE_RECURSE ${installed} ${moved} ${home})

run(${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${build} -G ${GENERATOR}
    -DCMAKE_CXX_COMPILER=${CXX_COMPILER} -DQt6_DIR=${QT6_DIR}
    -DCMAKE_BUILD_TYPE=Debug -DBUILD_TESTING=OFF
    -DCMAKE_INSTALL_BINDIR=games/bin -DCMAKE_INSTALL_DATADIR=lib/data)
run(${CMAKE_COMMAND} --build ${build} --target wse-cli)
run(${CMAKE_COMMAND} --install ${build}/src/cli --prefix ${installed})
run(${CMAKE_COMMAND} --install ${build}/data --prefix ${installed})
foreach(file games/bin/wse-cli lib/data/brannox-wse/example/dataWSE.ini)
    if(NOT EXISTS ${installed}/${file})
        message(FATAL_ERROR "the install holds no ${file}")
    endif()
endforeach()
file(RENAME ${installed} ${moved})

run(${CMAKE_COMMAND} -E env XDG_DATA_HOME=${home} ${moved}/games/bin/wse-cli sets)
if(NOT out MATCHES "^0\tExample Set A\n1\tExample Set B\n")
    message(FATAL_ERROR "wse-cli sets of the moved install printed:\n${out}${err}")
endif()
if(NOT EXISTS ${home}/brannox-wse/dataWSE.ini)
    message(FATAL_ERROR "the user's data folder was not seeded from the installed example")
endif()
message(STATUS "the moved install's wse-cli seeded ${home}/brannox-wse and listed its sets")
