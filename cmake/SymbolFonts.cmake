# The program's four symbol fonts, generated once per build folder by scripts/make-symbol-fonts.py
# from DejaVu Sans (fonts-dejavu-core) with Debian's python3-fonttools. A tool manager's python3
# earlier on PATH may not see Debian's modules, hence the system's interpreter.
set(TESSERA_SYMBOL_FONT_NAMES Specials.ttf SpecialsUC4.ttf SpecialsUC5.ttf SpecialsUC6.ttf)
set(TESSERA_SYMBOL_FONT_DIR ${CMAKE_BINARY_DIR}/symbol-fonts)
set(TESSERA_SYMBOL_FONTS)
foreach(font ${TESSERA_SYMBOL_FONT_NAMES})
    list(APPEND TESSERA_SYMBOL_FONTS ${TESSERA_SYMBOL_FONT_DIR}/${font})
endforeach()
set(dejavu /usr/share/fonts/truetype/dejavu)
add_custom_command(OUTPUT ${TESSERA_SYMBOL_FONTS}
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/scripts/make-symbol-fonts.py ${TESSERA_SYMBOL_FONT_DIR} ${dejavu}
    DEPENDS ${CMAKE_SOURCE_DIR}/scripts/make-symbol-fonts.py ${dejavu}/DejaVuSans.ttf ${dejavu}/DejaVuSans-Bold.ttf
    COMMENT "Generating the symbol fonts"
    VERBATIM)
add_custom_target(tessera_symbol_fonts DEPENDS ${TESSERA_SYMBOL_FONTS})

# Puts the symbol fonts into a program's folder (the program loads them from beside itself):
# tessera_symbol_fonts_beside(FOLDER). Built with every build of the folder's programs.
function(tessera_symbol_fonts_beside folder)
    set(copies)
    foreach(font ${TESSERA_SYMBOL_FONT_NAMES})
        list(APPEND copies ${folder}/${font})
    endforeach()
    add_custom_command(OUTPUT ${copies}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${TESSERA_SYMBOL_FONTS} ${folder}
        DEPENDS ${TESSERA_SYMBOL_FONTS}
        COMMENT "Copying the symbol fonts to ${folder}"
        VERBATIM)
    file(RELATIVE_PATH name ${CMAKE_BINARY_DIR} ${folder})
    string(MAKE_C_IDENTIFIER "symbol_fonts_in_${name}" target)
    add_custom_target(${target} ALL DEPENDS ${copies})
endfunction()
