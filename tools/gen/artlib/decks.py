"""The four card-front designs: two looks, each with normal and large corner indices."""
from artlib import cards

COURT_COLOURS = ((196, 30, 40), (36, 70, 160), (228, 178, 40))
CLASSIC = cards.Design(face=(252, 251, 246), edge=(60, 60, 60), red=(204, 24, 36),
                       black=(22, 22, 22), index_font="DejaVuSansCondensed-Bold.ttf", rank_px=12,
                       suit_px=9, large=False, courts="figure", court_colours=COURT_COLOURS)
MODERN = cards.Design(face=(251, 248, 238), edge=(92, 76, 50), red=(190, 22, 52),
                      black=(18, 28, 52), index_font="DejaVuSerifCondensed-Bold.ttf",
                      rank_px=12, suit_px=9, large=False, courts="monogram",
                      court_colours=((190, 22, 52), (18, 28, 52), (214, 160, 30)))


def large(design):
    fields = dict(design.__dict__)
    fields.update(rank_px=17, suit_px=12, large=True)
    return cards.Design(**fields)


DECKS = {"deck1": CLASSIC, "deck1_lg": large(CLASSIC), "deck2": MODERN,
         "deck2_lg": large(MODERN)}
