# cmake [-DCHECK=ON] -P cmake/debian_changelog.cmake — writes debian/changelog from CHANGELOG.md, with the
# maintainer of debian/control; with CHECK=ON it only says whether debian/changelog is up to date (a test
# runs it so, since dpkg reads debian/changelog before any build step could make it).
get_filename_component(root "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
include(${CMAKE_CURRENT_LIST_DIR}/changelog.cmake)
velkaro_read_changelog(${root}/CHANGELOG.md)

file(STRINGS ${root}/debian/control maintainer REGEX "^Maintainer: ")
if(NOT maintainer)
  message(FATAL_ERROR "debian/control names no Maintainer")
endif()
list(GET maintainer 0 maintainer)
string(REGEX REPLACE "^Maintainer: *" "" maintainer "${maintainer}")
velkaro_debian_changelog("${maintainer}" text)

if(CHECK)
  file(READ ${root}/debian/changelog shipped)
  if(NOT shipped STREQUAL text)
    message(FATAL_ERROR "debian/changelog is not what CHANGELOG.md says; remake it with "
                        "`cmake -P cmake/debian_changelog.cmake`")
  endif()
else()
  file(WRITE ${root}/debian/changelog "${text}")
endif()
