# Writes the AppStream metainfo OUT from its template IN: with HOMEPAGE (https://…), it names
# that page and the screenshots in its screenshots/ folder; without, neither.
#   cmake -DIN=… -DOUT=… [-DHOMEPAGE=…] -P Metainfo.cmake
set(PROTOCOL_METAINFO_LINKS "")
if(HOMEPAGE AND NOT HOMEPAGE MATCHES "^https://[^<>&\"' ]+$")
  message(FATAL_ERROR "The project's web page must be an https:// address: ${HOMEPAGE}")
endif()
if(HOMEPAGE)
  string(REGEX REPLACE "/+$" "" HOMEPAGE "${HOMEPAGE}")  # the pictures' folder follows one slash
  string(APPEND PROTOCOL_METAINFO_LINKS "  <url type=\"homepage\">${HOMEPAGE}</url>\n  <screenshots>\n")
  set(caption_formular "The month's protocol as the station fills it in" "Protokol měsíce, jak jej stanice vyplňuje")
  set(caption_graf "The month as a chart, with the personal k" "Měsíc v grafu s osobním koeficientem k")
  set(caption_kresba "A day's drawing with its grid and groups" "Kresba dne se sítí a skupinami")
  foreach(shot formular graf kresba)
    set(kind "")
    if(shot STREQUAL formular)
      set(kind " type=\"default\"")
    endif()
    list(GET caption_${shot} 0 english)
    list(GET caption_${shot} 1 czech)
    string(APPEND PROTOCOL_METAINFO_LINKS "    <screenshot${kind}>\n"
                                          "      <caption>${english}</caption>\n"
                                          "      <caption xml:lang=\"cs\">${czech}</caption>\n"
                                          "      <image>${HOMEPAGE}/screenshots/${shot}.png</image>\n"
                                          "    </screenshot>\n")
  endforeach()
  string(APPEND PROTOCOL_METAINFO_LINKS "  </screenshots>\n")
endif()
configure_file(${IN} ${OUT} @ONLY)
