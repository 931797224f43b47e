# The songs' Bengali title pictures, copied into the built program's Resources/.
# Made by tools/render_titles.sh.
file(GLOB title_pictures CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.png)
set(copied_title_pictures)
foreach(picture IN LISTS title_pictures)
    get_filename_component(picture_name ${picture} NAME)
    set(copy ${CANTIVEL_RESOURCES_DIR}/${picture_name})
    add_custom_command(OUTPUT ${copy}
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${picture} ${copy}
        DEPENDS ${picture}
        VERBATIM)
    list(APPEND copied_title_pictures ${copy})
endforeach()
add_custom_target(cantivel_title_pictures ALL DEPENDS ${copied_title_pictures})
