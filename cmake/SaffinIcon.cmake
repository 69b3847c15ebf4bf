# The program's icon is drawn once as SVG (packaging/); every size a desktop or a phone's home screen
# looks up is rendered from it when building.
find_program(SAFFIN_RSVG_CONVERT rsvg-convert REQUIRED)
set(SAFFIN_ICON_SVG ${CMAKE_SOURCE_DIR}/packaging/${SAFFIN_APP_ID}.svg)

# saffin_render_icon(<png file> <size in pixels> [<background colour>]): without a colour the corners
# stay transparent.
function(saffin_render_icon png size)
  get_filename_component(folder ${png} DIRECTORY)
  set(background)
  if(ARGC GREATER 2)
    set(background -b ${ARGV2})
  endif()
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${SAFFIN_RSVG_CONVERT} -w ${size} -h ${size} ${background} -o ${png} ${SAFFIN_ICON_SVG}
    DEPENDS ${SAFFIN_ICON_SVG}
    VERBATIM)
endfunction()
