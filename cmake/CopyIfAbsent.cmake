# Copies SOURCE to TARGET unless TARGET exists already: a file the user keeps
# beside the executable (the book, the help) is never replaced.
if(NOT EXISTS "${TARGET}")
  get_filename_component(folder "${TARGET}" DIRECTORY)
  file(MAKE_DIRECTORY "${folder}")
  file(COPY_FILE "${SOURCE}" "${TARGET}")
endif()
