# The Debian package (make deb): CPack's DEB generator over the install rules.
# Depends comes from dpkg-shlibdeps on the installed executables, so it follows
# what the programs really link.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tovrin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Kelvaro")
set(CPACK_PACKAGE_CONTACT "Tovrin maintainers <maintainers@kelvaro.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "read English articles aloud with the spoken sentence highlighted")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"Tovrin reads English articles aloud for learners of English. Paste an
article into its text box and press the start button: a voice speaks it
while the sentence being spoken turns blue and, if wished, the word red.
It keeps a library of saved articles, renders text to audio files (WAV,
MP3, Ogg Vorbis, FLAC, Opus) with subtitles, reads the word at the caret
and has voice settings. The interface is in Chinese (simplified).
.
朗读英文文章并高亮正在朗读的句子和单词的英语学习软件。
.
The package also holds tovrin-say, a command-line companion that speaks
text or renders it to audio files with the same voices.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.kelvaro.com/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Data and programs the executables do not link, so dpkg-shlibdeps cannot
# find them: WordNet's files for the word card's senses and base forms, the
# espeak-ng program that gives a word's phonetics while the voice is busy
# speaking, and the speech recogniser's US English model, which scoring a
# learner's repetition loads at run time.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "wordnet-base, espeak-ng, pocketsphinx-en-us")
# Chinese glyphs for the interface come through fontconfig from any CJK font.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wqy-microhei | fonts-noto-cjk")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_FILE_NAME_DIR "${PROJECT_BINARY_DIR}")
include(CPack)
