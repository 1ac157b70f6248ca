/*
 * Builds sprite file text and byte noise for sprite-loading tests, and lists a loaded sprite's
 * frame texts.
 */
#include "SpriteFiles.h"

#include "Sprite.h"

std::string spriteFile(const std::string& header, const std::string& body)
{
    // Header and body go in as given, so each should end with its own line break.
    return "<HEADER>\n" + header + "</HEADER>\n<BODY>\n" + body + "</BODY>\n<FOOTER>\n</FOOTER>\n";
}

std::string binaryJunk()
{
    std::string junk;
    for (int i = 0; i < 4096; ++i)
        junk += static_cast<char>((i * 73 + 41) % 256);
    return junk;
}

std::vector<std::string> frameTexts(const Sprite& sprite)
{
    std::vector<std::string> texts;
    for (int i = 0; i < sprite.getFrameCount(); ++i)
        texts.push_back(sprite.getFrame(i).getText());
    return texts;
}
