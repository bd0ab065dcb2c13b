# The warnings every target of ours compiles with. The dev and asan presets make them errors
# (CMAKE_COMPILE_WARNING_AS_ERROR), so a new warning stops the build where it was written.
# Narrowing is the check that matters most here: the INI counts and positions are 16-bit, the
# addresses 32-bit, and Qt sizes are 64-bit and signed while std::array indices are unsigned.
set(WSE_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion)
set(WSE_CXX_WARNINGS -Wold-style-cast)

function(wse_set_warnings target)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY" OR type STREQUAL "UTILITY")
        return()
    endif()
    target_compile_options(${target} PRIVATE
        ${WSE_WARNINGS}
        $<$<COMPILE_LANGUAGE:CXX>:${WSE_CXX_WARNINGS}>)
endfunction()

# Gives the warnings to every target defined in dir and the folders below it, so that a target
# added anywhere later gets them without a line of its own.
function(wse_set_warnings_below dir)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        wse_set_warnings(${target})
    endforeach()
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(subdir IN LISTS subdirs)
        wse_set_warnings_below(${subdir})
    endforeach()
endfunction()
