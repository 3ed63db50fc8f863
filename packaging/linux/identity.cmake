# Reads the application's identity from the C++ configuration, so that the desktop entry,
# the AppStream metadata and the Debian package say what the executable says:
#   korvandiste_read_identity(<configuration.h>)
# sets KORVANDISTE_PRODUCT_NAME, _VERSION, _IDENTIFIER, _DESCRIPTION, _AUTHORS and
# _PACKAGE_NAME in the caller's scope, and stops the configuration when a field is missing.
function(korvandiste_read_identity header)
  file(READ "${header}" source)
  string(REGEX MATCH "kIdentity\\{[^}]*\\}" record "${source}")
  if(NOT record)
    message(FATAL_ERROR "${header}: no kIdentity record found")
  endif()
  foreach(pair productName:PRODUCT_NAME version:VERSION identifier:IDENTIFIER
               description:DESCRIPTION authors:AUTHORS packageName:PACKAGE_NAME)
    string(REPLACE ":" ";" pair "${pair}")
    list(GET pair 0 field)
    list(GET pair 1 variable)
    if(NOT record MATCHES "\\.${field} = \"([^\"]*)\"")
      message(FATAL_ERROR "${header}: kIdentity has no .${field}")
    endif()
    set(KORVANDISTE_${variable} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  endforeach()
endfunction()
