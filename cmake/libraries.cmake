find_package(PkgConfig REQUIRED)
pkg_check_modules(LIBS REQUIRED fmt yaml-0.1 zlib openssl sdl2 glesv2 egl glu stb pugixml polyclipping sndfile
                  freetype2 harfbuzz fribidi libcurl cpp-httplib)
# Only the movie module links the video decoder, whose codecs bring in a hundred more libraries. It reads the files'
# index itself: the container library would bring in the network's and discs' libraries as well.
pkg_check_modules(MOVIE_LIBS REQUIRED libavcodec libavutil libswscale)
# Desktop GL would shadow the ES entry points; GLU's tessellator needs none of it.
list(REMOVE_ITEM LIBS_LIBRARIES GL OpenGL)

add_library(kivo_libraries INTERFACE)
target_include_directories(kivo_libraries SYSTEM INTERFACE ${LIBS_INCLUDE_DIRS})
target_compile_options(kivo_libraries INTERFACE ${LIBS_CFLAGS_OTHER})
target_link_libraries(kivo_libraries INTERFACE -Wl,--as-needed ${LIBS_LIBRARIES})

add_library(kivo_movie_libraries INTERFACE)
target_include_directories(kivo_movie_libraries SYSTEM INTERFACE ${MOVIE_LIBS_INCLUDE_DIRS})
target_compile_options(kivo_movie_libraries INTERFACE ${MOVIE_LIBS_CFLAGS_OTHER})
target_link_libraries(kivo_movie_libraries INTERFACE -Wl,--as-needed ${MOVIE_LIBS_LIBRARIES})
