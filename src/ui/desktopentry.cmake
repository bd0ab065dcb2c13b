# Run by cmake --install (and cpack): writes brannox-wse.desktop with Exec naming the
# installed wse by its full path. src/ui/CMakeLists.txt sets WSE_DESKTOP_IN,
# WSE_DESKTOP_FILE and WSE_BINDIR before it.
if(IS_ABSOLUTE "${WSE_BINDIR}")
    set(program "${WSE_BINDIR}/wse")
else()
    set(program "${CMAKE_INSTALL_PREFIX}/${WSE_BINDIR}/wse")
endif()

# The Desktop Entry rules for Exec: % doubled; a path with a reserved character in double
# quotes, where \ " ` $ take a backslash, and every backslash is written twice.
string(REPLACE "%" "%%" exec "${program}")
if(NOT exec MATCHES "^[A-Za-z0-9_./+,:=@%-]+$")
    string(REPLACE "\\" "\\\\\\\\" exec "${exec}")
    foreach(c "\"" "`" "$")
        string(REPLACE "${c}" "\\\\${c}" exec "${exec}")
    endforeach()
    set(exec "\"${exec}\"")
endif()
set(WSE_DESKTOP_EXEC "${exec}")
configure_file("${WSE_DESKTOP_IN}" "${WSE_DESKTOP_FILE}" @ONLY)
