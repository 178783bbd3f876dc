# Debian keeps man pages and changelogs gzipped at the highest level, with
# neither the file's name nor a time stamp in the header (gzip -9n), so that
# the same sources always give the same package.
# Included by every folder that installs such files: GNUInstallDirs sets the
# install folders in the including folder's scope.
include(GNUInstallDirs)
find_program(ORVIK_GZIP gzip REQUIRED)

# orvik_install_gzipped(FILE DESTINATION): installs FILE, from the current
# source folder, as DESTINATION/FILE.gz.
function(orvik_install_gzipped file destination)
    get_filename_component(name ${file} NAME)
    # A folder of their own: gzip replaces its copy of the file by the .gz
    # beside it, and no program or older rule owns a file there.
    set(folder ${CMAKE_CURRENT_BINARY_DIR}/gzipped)
    add_custom_command(
        OUTPUT ${folder}/${name}.gz
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/${file} ${folder}/${name}
        COMMAND ${ORVIK_GZIP} -9nf ${folder}/${name}
        DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${file}
        VERBATIM)
    add_custom_target(gzip-${name} ALL DEPENDS ${folder}/${name}.gz)
    install(FILES ${folder}/${name}.gz DESTINATION ${destination})
endfunction()

# orvik_install_man_page(PAGE): PAGE is named after its program and section,
# orvik-cli.1 goes to man1.
function(orvik_install_man_page page)
    string(REGEX MATCH "[1-9]$" section ${page})
    if(NOT section)
        message(FATAL_ERROR "${page}: a man page's name ends with its section")
    endif()
    orvik_install_gzipped(${page} ${CMAKE_INSTALL_MANDIR}/man${section})
endfunction()
