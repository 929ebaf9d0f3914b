// quorvin-artgen: draws every picture and synthesises every sound of the game.
//
//   quorvin-artgen DIR               write all files into DIR
//   quorvin-artgen --sheet FILE [N]  contact sheet of the tile pictures, N px a tile
//   quorvin-artgen --scene FILE [N]  a small arena, N px a tile
//   quorvin-artgen --list            the names of all files

#include "ArtCatalog.h"

#include <cstdlib>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::cerr << "usage: quorvin-artgen DIR | --sheet FILE [N] | --scene FILE [N] | --list\n";
        return 2;
    }
    std::string first = argv[1];
    if (first == "--list")
    {
        for (const ArtCatalog::Entry& e : ArtCatalog::Entries())
            std::cout << e.name << "\n";
        return 0;
    }
    if ((first == "--sheet" || first == "--scene") && argc >= 3)
    {
        int size = argc >= 4 ? std::atoi(argv[3]) : 0;
        if (first == "--sheet")
            return ArtCatalog::WriteSheet(argv[2], size > 0 ? size : 128) ? 0 : 1;
        return ArtCatalog::WriteScene(argv[2], size > 0 ? size : 50) ? 0 : 1;
    }
    return ArtCatalog::WriteAll(first) ? 0 : 1;
}
