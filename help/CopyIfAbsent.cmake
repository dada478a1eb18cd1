# Puts the help file beside the executable when none is there; a help file
# the user already has there is never replaced.
if(NOT EXISTS "${DEST}")
  file(COPY_FILE "${SOURCE}" "${DEST}")
endif()
