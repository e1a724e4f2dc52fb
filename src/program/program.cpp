/*
 * Holds the fixed list of cover titles: each pairs the text shown for choosing it with the three
 * lines that the cover prints, and a program's coverTitle is a position in this list.
 */
#include "program/program.h"

const std::array<CoverTitle, kCoverTitleCount>& coverTitles() {
    // Built once on the first call and shared after that. Positions matter: a program keeps an
    // index into this list and the example reader turns a shown text into that index, so inserting
    // or reordering entries changes which title a stored index means.
    static const std::array<CoverTitle, kCoverTitleCount> titles{{
        {"Wedding Ceremony", {"Our", "Wedding", "Ceremony"}},
        {"Wedding Service", {"Our", "Wedding", "Service"}},
        {"Wedding Services", {"Our", "Wedding", "Services"}},
        {"Today I will marry...", {"Today", "I will marry", "my friend"}},
        {"Today...my best friend", {"Today", "I will marry", "my best friend"}},
        {"Wedding Ceremony of", {"The", "Wedding Ceremony", "of"}},
        {"Marriage Ceremony of", {"The", "Marriage Ceremony", "of"}},
        {"The Marriage of", {"The", "Marriage", "of"}},
        {"The Uniting of", {"The", "Uniting", "of"}},
        {"Wedding Service of", {"The", "Wedding Service", "of"}},
        {"Nuptial Mass Celebr...", {"Nuptial Mass", "Celebrating the Marriage", "of"}},
        {"The Marriage Cel...uniting", {"The", "Marriage Celebration", "uniting"}},
        {"The Marriage Celeb...of", {"The", "Marriage Celebration", "of"}},
        {"Sacrament of Holy...", {"The Sacrament", "of Holy Matrimony", "uniting"}},
        {"Reaffirmation", {"", "Reaffirmation", ""}},
        {"Reaffirmation Ceremony", {"Our", "Reaffirmation", "Ceremony"}},
        {"Reaffirmation Service", {"Our", "Reaffirmation", "Service"}},
        {"Reaffirmation Services", {"Our", "Reaffirmation", "Services"}},
        {"The Reaffirmation of", {"The", "Reaffirmation", "of"}},
        {"The Reuniting of", {"The", "Reuniting", "of"}},
        {"The Reunion of", {"The", "Reunion", "of"}},
        {"Reaffirmation Service of", {"The", "Reaffirmation Service", "of"}},
        {"Our Anniversary Celebration", {"Our", "Anniversary", "Celebration"}},
        {"Our 10th Anniversary", {"Our", "10th", "Anniversary"}},
        {"Our 25th Anniversary", {"Our", "25th", "Anniversary"}},
        {"Our 50th Anniversary", {"Our", "50th", "Anniversary"}},
        {"Our 75th Anniversary", {"Our", "75th", "Anniversary"}},
        {"Our Silver Anniversary", {"Our", "Silver", "Anniversary"}},
        {"Our Golden Anniversary", {"Our", "Golden", "Anniversary"}},
        {"The Anniversary Of", {"The", "Anniversary", "Of"}},
        {"Today We Celebrate", {"Today", "We", "Celebrate"}},
    }};
    // An empty line, as in the Reaffirmation entry's first and third, still counts as one of the
    // three; the cover composer copies all three into its title, blanks included.
    return titles;
}
