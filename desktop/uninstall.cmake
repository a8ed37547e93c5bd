# Takes back what `cmake --install` wrote into a prefix, as listed in the record the install
# left in the program folder; files added since (skins of the user's own) stay, and so do the
# folders that hold them.
#
#   cmake -D PREFIX=~/.local [-D RECORD=lib/quillon/installed-files.txt] -P desktop/uninstall.cmake
if(NOT PREFIX)
    message(FATAL_ERROR "usage: cmake -D PREFIX=<install prefix> -P uninstall.cmake")
endif()
if(NOT RECORD)
    set(RECORD "lib/quillon/installed-files.txt")
endif()
get_filename_component(prefix "${PREFIX}" ABSOLUTE)
if(NOT EXISTS "${prefix}/${RECORD}")
    message(FATAL_ERROR "Nothing to uninstall: ${prefix}/${RECORD} is not there")
endif()
file(STRINGS "${prefix}/${RECORD}" installed)

set(folders "")
set(cache_was_ours FALSE)
foreach(relative IN LISTS installed)
    if(relative STREQUAL "" OR IS_ABSOLUTE "${relative}" OR relative MATCHES "(^|/)\\.\\.(/|$)")
        message(WARNING "Left alone, not a path inside the prefix: ${relative}")
        continue()
    endif()
    set(path "${prefix}/${relative}")
    if(relative STREQUAL "share/applications/mimeinfo.cache")
        set(cache_was_ours TRUE)
    endif()
    if(EXISTS "${path}" OR IS_SYMLINK "${path}")
        message(STATUS "Removing: ${path}")
        file(REMOVE "${path}")
    endif()
    # Every folder between the file and the prefix, to be taken away if the install left it empty.
    get_filename_component(folder "${relative}" DIRECTORY)
    while(NOT folder STREQUAL "")
        list(APPEND folders "${folder}")
        get_filename_component(folder "${folder}" DIRECTORY)
    endwhile()
endforeach()

# The desktop's cache of handlers: one the install made goes, as it was not there before; one
# that was there is brought back to the entries that remain.
set(applications "${prefix}/share/applications")
find_program(update_desktop_database update-desktop-database)
if(cache_was_ours)
    file(REMOVE "${applications}/mimeinfo.cache")
elseif(update_desktop_database AND EXISTS "${applications}/mimeinfo.cache")
    execute_process(COMMAND "${update_desktop_database}" "${applications}")
endif()

# Deepest first, so that a folder emptied of folders goes too.
list(REMOVE_DUPLICATES folders)
list(SORT folders ORDER DESCENDING)
foreach(folder IN LISTS folders)
    file(GLOB left LIST_DIRECTORIES true "${prefix}/${folder}/*" "${prefix}/${folder}/.*")
    if(IS_DIRECTORY "${prefix}/${folder}" AND NOT left)
        file(REMOVE_RECURSE "${prefix}/${folder}")
    endif()
endforeach()
