"""The rules of the sixty games as the Help menu shows them.

Each game is a list of entries (label, paragraph); make_help.py wraps the paragraphs and
flows the entries onto pages. A paragraph may hold "\\n" to start a new line of its own.
"""

TIME_RULE = "Every full 10 seconds of play costs 1 point."
WIN_RULE = "A won game's score is then multiplied by 1.5."
UNDO_COST = "An undo costs 5 points."
UNDO_GAIN = "An undo gives 5 points back, so take-backs cost only time."


def scoring(moves, factor="", undo=UNDO_COST, timed=True, bonus=True):
    """The scoring entry: what each move earns, then the rules shared by most games."""
    parts = [moves, undo]
    if timed:
        parts.append(TIME_RULE)
    if factor:
        parts.append(factor)
    if bonus:
        parts.append(WIN_RULE)
    return ("Scoring", " ".join(part for part in parts if part))


def settings(names):
    return (
        "Settings",
        "Choose Game Settings on the Options menu to change " + names + "; the new rules "
        "start with a new deal. Rules on the View menu shows the rules in force.",
    )


KLONDIKE_FACTOR = (
    "The total is multiplied by a factor from the rules: three cards turned or King-only "
    "spaces raise it, partial moves or filled-in foundations lower it."
)

RANK_CIRCLE = (
    "Ranks go round in a circle: after the King comes the Ace, then the Two, so a foundation "
    "started with a Seven runs Seven, Eight ... King, Ace, Two ... Six."
)

GAMES = {}

GAMES["Klondike"] = [
    ("Object", "Move all fifty-two cards onto the four foundations."),
    (
        "Layout",
        "Seven columns are dealt as a triangle of 28 cards: the first column holds one card, "
        "the seventh holds seven. Only the top card of each column lies face up. The rest of "
        "the pack is the stock at the top left, with the waste beside it.",
    ),
    (
        "Foundations",
        "Each foundation starts with a card of the starting rank (an Ace unless the settings "
        "choose another) and is built up in suit. " + RANK_CIRCLE,
    ),
    (
        "Columns",
        "Build down in alternating colours: a red Six on a black Seven. You may move the top "
        "card or the whole face-up run; with 'Can move partial rows' any face-up card moves "
        "together with the cards on top of it.",
    ),
    (
        "Spaces",
        "With 'Only King may fill in blank tableau' an empty column takes only a card one "
        "rank below the starting rank (a King when Aces start); otherwise any card.",
    ),
    (
        "Face-down cards",
        "When a column holds only face-down cards, click its top card to turn it over, or "
        "let the game do it with 'Flip face down cards when available'.",
    ),
    (
        "Stock",
        "Click the stock to turn one to three cards onto the waste, as 'Cards Dealt' says; "
        "the top card of the waste can be played. When the stock is empty, click it to turn "
        "the waste back over, as often as the recycles setting allows (three by default).",
    ),
    (
        "Hints",
        "Double-click a card to send it to a foundation. The game ends when you have placed "
        "every card or no useful move is left.",
    ),
    scoring(
        "A waste card played to a column scores 5, to a foundation 10; a column card played "
        "to a foundation scores 5; turning a face-down card scores 5; a recycle costs 5.",
        KLONDIKE_FACTOR,
    ),
    settings("the cards dealt, recycles, starting card and the other rules"),
]

GAMES["Joker Klondike"] = [
    ("Object", "Move all fifty-two cards onto the four foundations; the joker helps."),
    (
        "Layout",
        "Klondike's layout: seven columns dealt as a triangle of 28 cards with only the top "
        "cards face up, the stock and the waste at the top left, four foundations beside "
        "them. The pack holds one joker as well.",
    ),
    (
        "The joker",
        "The joker is wild. As soon as it shows on the waste or at the top of a column, you "
        "name the card it stands for among the cards the foundations need next, and it is "
        "laid on that foundation as that card. When the real card arrives there later, it "
        "takes the joker's place and you name the joker again. You cannot win while the "
        "joker still stands for a card; a joker left over once every foundation is complete "
        "does not count against you.",
    ),
    (
        "Foundations",
        "By default the first card of the pack goes to a foundation and decides the starting "
        "rank for the deal (if it is the joker, you name the card it stands for). Each "
        "foundation is built up in suit from that rank. " + RANK_CIRCLE,
    ),
    (
        "Columns",
        "Build down in alternating colours. Move the top card or the whole face-up run; with "
        "'Can move partial rows' any face-up card with the cards on it. With 'Only King may "
        "fill in blank tableau' a space takes only the rank below the starting rank.",
    ),
    (
        "Stock",
        "Click the stock to turn one to three cards onto the waste; click the empty stock "
        "to turn the waste back over, as often as the recycles setting allows. A column of "
        "face-down cards turns its top card when you click it.",
    ),
    scoring(
        "A waste card played to a column scores 5, to a foundation 10; a column card played "
        "to a foundation scores 5; a turned card scores 5; the joker scores nothing; a "
        "recycle costs 5.",
        KLONDIKE_FACTOR,
    ),
    settings("the cards dealt, recycles, starting card and the other rules"),
]

GAMES["Aces Up"] = [
    ("Object", "Move all fifty-two cards onto the four foundations."),
    (
        "Layout",
        "Seven columns of three cards: two face down under one face up. The other 31 cards "
        "form the stock. There is no waste.",
    ),
    ("Foundations", "Start each foundation with an Ace and build up in suit to the King."),
    (
        "Columns",
        "Build down in alternating colours. Move the top card, or a run of cards that "
        "alternate in colour and go down one rank at a time. An empty column takes only a "
        "King. A column of face-down cards turns its top card when you click it.",
    ),
    (
        "Stock",
        "Each click on the stock deals one card face up onto every column. The stock is "
        "dealt only once.",
    ),
    scoring(
        "A column card played to a foundation scores 5; turning a face-down card scores 5.",
        "The total is multiplied by 1.425.",
    ),
]

GAMES["Thumb and Pouch"] = [
    ("Object", "Move all fifty-two cards onto the four foundations."),
    (
        "Layout",
        "Seven columns dealt as a triangle of 28 cards, only the top card of each face up; "
        "the rest of the pack is the stock, with the waste beside it.",
    ),
    ("Foundations", "Start each foundation with an Ace and build up in suit to the King."),
    (
        "Columns",
        "Build down by one rank in any suit but the card's own: a Six of any other suit on "
        "a Seven. Any face-up card may be moved with the cards on top of it. An empty column "
        "takes any card. Click a column of face-down cards to turn its top card.",
    ),
    (
        "Stock",
        "Each click turns three cards onto the waste; the top waste card can be played. "
        "Click the empty stock to turn the waste over again: two recycles are allowed.",
    ),
    scoring(
        "A waste card played to a column scores 5, to a foundation 10; a column card played "
        "to a foundation scores 5; turning a card scores 5; a recycle costs 5.",
        "The total is multiplied by 1.425.",
    ),
]

GAMES["Whitehead"] = [
    ("Object", "Move all fifty-two cards onto the four foundations."),
    (
        "Layout",
        "Seven columns dealt as a triangle of 28 cards, all face up; the rest of the pack "
        "is the stock, with the waste beside it.",
    ),
    ("Foundations", "Start each foundation with an Ace and build up in suit to the King."),
    (
        "Columns",
        "Build down in the same colour: a red Six on a red Seven. A run may be moved only "
        "when all its cards are of one suit and go down one rank at a time. An empty column "
        "takes any card.",
    ),
    (
        "Stock",
        "Each click turns three cards onto the waste; the top waste card can be played. "
        "Click the empty stock to turn the waste over again: two recycles are allowed.",
    ),
    scoring(
        "A waste card played to a column scores 5, to a foundation 10; a column card played "
        "to a foundation scores 5; a recycle costs 5.",
        "The total is multiplied by 1.425.",
    ),
]

GAMES["Agnes"] = [
    ("Object", "Move all fifty-two cards onto the four foundations."),
    (
        "Layout",
        "Seven columns are dealt as a triangle of 28 cards with only the top cards face up. "
        "Above them lie the reserve piles; the rest of the pack is the stock. There is no "
        "waste.",
    ),
    (
        "Foundations",
        "By default the first card of the pack goes to a foundation and sets the starting "
        "rank; the settings may fix a rank instead. Build up in suit. " + RANK_CIRCLE,
    ),
    (
        "Columns",
        "Build down in alternating colours. With 'Can move partial rows' (on by default) any "
        "face-up card moves with the cards on it; otherwise the top card or the whole "
        "face-up run. With 'Only King may fill in blank tableau' a space takes only the "
        "rank below the starting rank; otherwise any card.",
    ),
    (
        "Stock",
        "Each click on the stock deals one card face up onto each of the seven reserve "
        "piles; when just two cards are left they go to two extra piles. Only the top card "
        "of a reserve pile can be played, to a foundation or a column; you cannot put cards "
        "on a reserve pile. The stock is dealt only once.",
    ),
    ("Face-down cards", "Click a column of face-down cards to turn its top card over."),
    scoring(
        "Any card played to a foundation scores 5; turning a face-down card scores 5.",
        "The total is multiplied by a factor from the rules: King-only spaces raise it, "
        "partial moves or filled-in foundations lower it.",
    ),
    settings("the starting card, partial moves, spaces and the other rules"),
]

GAMES["Quadrille"] = [
    (
        "Object",
        "Build every suit outwards from the middle of the table: down from the Five to the "
        "King, and up from the Six to the Jack, with the Queens in the centre.",
    ),
    (
        "Layout",
        "Nothing is dealt: the whole pack is the stock, with the waste beside it. Around "
        "the centre lie eight foundations, a 'down' and an 'up' foundation for each suit; "
        "an empty one shows its first card as a dark hint.",
    ),
    (
        "Foundations",
        "A down foundation starts with the Five of its suit and goes Five, Four, Three, "
        "Two, Ace, King. An up foundation starts with the Six and goes Six to Jack. Every "
        "Queen goes to the centre.",
    ),
    (
        "Play",
        "Click the stock to turn cards onto the waste (one a click unless the settings say "
        "more). Only the top waste card moves: drag it, or double-click it, to a foundation "
        "or the centre. Click the empty stock to turn the waste over again, as often as "
        "the recycles setting allows (two by default).",
    ),
    scoring(
        "Every card placed scores 5; a recycle costs 5.",
        "The total is multiplied by 1.1 with two cards turned, by 1.2 with three, and by "
        "0.9 with the foundations filled in.",
    ),
    settings("the cards turned, recycles and filled-in foundations"),
]

CANFIELD_TABLEAU = (
    "Build down in alternating colours; ranks go round, so a King may go on an Ace. Move a "
    "pile's top card or the whole pile; with 'Can move partial rows' any card with the cards "
    "on it. A pile holds at most thirteen cards. Foundations take single cards only."
)
CANFIELD_SCORE = (
    "A waste or reserve card played to the tableau scores 5, to a foundation 10; a tableau "
    "card played to a foundation scores 5; a card the game moves from the reserve into a "
    "space scores 10; a recycle costs 5."
)
CANFIELD_FACTOR = (
    "The total is multiplied by a factor from the rules: more cards turned raise it, "
    "partial moves or 'Fill from stock only' lower it."
)

GAMES["Canfield"] = [
    ("Object", "Move all fifty-two cards onto the four foundations."),
    (
        "Layout",
        "A reserve of thirteen cards, only its top card face up; four foundations; four "
        "tableau piles of one card each; the stock and the waste.",
    ),
    (
        "Foundations",
        "The first card turned after the reserve is dealt goes to a foundation and sets the "
        "starting rank of all four. Build up in suit. " + RANK_CIRCLE,
    ),
    ("Tableau", CANFIELD_TABLEAU),
    (
        "Spaces",
        "After each of your moves the top reserve card fills an empty tableau pile by "
        "itself. With 'Fill from stock only' (the default) a space takes nothing else while "
        "the reserve has cards; once the reserve is empty a space takes any card.",
    ),
    (
        "Stock",
        "Click the stock to turn cards onto the waste (one a click by default). Play the "
        "top waste card or the top reserve card. With the default rules the stock goes "
        "through only once; the settings allow recycles.",
    ),
    scoring(CANFIELD_SCORE, CANFIELD_FACTOR),
    settings("the cards turned, recycles, partial moves and the rule for spaces"),
]

GAMES["Selective Canfield"] = [
    ("Object", "Move all fifty-two cards onto the four foundations."),
    (
        "Layout",
        "A reserve of thirteen cards with only its top card face up, and five cards face up "
        "in a row. Pick one of the five with a click: it starts the first foundation and "
        "sets the starting rank; the other four begin the four tableau piles.",
    ),
    ("Foundations", "Build up in suit from the starting rank. " + RANK_CIRCLE),
    ("Tableau", CANFIELD_TABLEAU),
    (
        "Spaces",
        "After each of your moves the top reserve card fills an empty tableau pile by "
        "itself; while the reserve has cards a space takes nothing else.",
    ),
    (
        "Stock",
        "Each click on the stock turns three cards onto the waste. Click the empty stock to "
        "turn the waste over again, as often as you like.",
    ),
    scoring(CANFIELD_SCORE, "The total is multiplied by 1.08."),
    (
        "Settings",
        "The settings on the Options menu change the rules of Canfield; Selective Canfield "
        "always plays as described here. Rules on the View menu shows these rules.",
    ),
]

GAMES["Joker Canfield"] = [
    ("Object", "Move all fifty-two cards onto the four foundations; the joker helps."),
    (
        "Layout",
        "Canfield's layout: a reserve of thirteen cards, four foundations, four tableau "
        "piles, the stock and the waste. The pack holds one joker as well.",
    ),
    (
        "The joker",
        "When the joker shows on the waste, on the reserve or on a tableau pile, you name the "
        "card it stands for among the cards the foundations need next, and it goes there as "
        "that card. When the real card arrives on that foundation, you name the joker again. "
        "If the joker turns up as the first foundation card, you name it and it sets the "
        "starting rank. A joker you drag onto a foundation is named the same way; on the "
        "tableau it may go on a black Three, and nothing goes on it. You cannot win while "
        "the joker stands for a card.",
    ),
    (
        "Foundations",
        "The first card turned after the reserve is dealt sets the starting rank. Build up "
        "in suit. " + RANK_CIRCLE,
    ),
    ("Tableau", CANFIELD_TABLEAU + " A card of the starting rank never goes on a pile."),
    (
        "Spaces",
        "After each of your moves the top reserve card fills an empty tableau pile by "
        "itself. With 'Fill from stock only' a space takes nothing else while the reserve "
        "has cards.",
    ),
    (
        "Stock",
        "Click the stock to turn cards onto the waste; the settings decide how many and "
        "whether the waste may be turned over again.",
    ),
    scoring(CANFIELD_SCORE + " The joker scores nothing.", CANFIELD_FACTOR),
    settings("the cards turned, recycles, partial moves and the rule for spaces"),
]

GAMES["Storehouse"] = [
    ("Object", "Move all fifty-two cards onto the four foundations."),
    (
        "Layout",
        "The four Twos start the foundations. Below them lie a reserve of thirteen cards "
        "with only the top card in play, and four tableau piles of one card each. The rest "
        "of the pack is the stock, with the waste beside it.",
    ),
    (
        "Foundations",
        "Build each foundation up in suit from its Two: Two, Three ... King, Ace.",
    ),
    (
        "Tableau",
        "Build down in suit; ranks go round, so a King may go on an Ace. Move a pile's top "
        "card or the whole pile. An empty pile takes any card or pile, but the top reserve "
        "card fills a space by itself after each move while the reserve lasts. A Two never "
        "goes on a pile, and a pile holds at most thirteen cards.",
    ),
    (
        "Stock",
        "Each click turns one card onto the waste. Click the empty stock to turn the waste "
        "over again: two recycles are allowed, and the cards come again in the same order.",
    ),
    ("Hints", "Double-clicking does nothing here: drag every card where it belongs."),
    scoring("Every card played to a foundation scores 10; other moves score nothing.", undo=UNDO_GAIN),
]

GAMES["Chameleon"] = [
    ("Object", "Move all fifty-two cards onto the four foundations."),
    (
        "Layout",
        "A reserve of twelve cards with only its top card in play, three tableau piles of "
        "one card each and four foundations. The rest of the pack is the stock, with the "
        "waste beside it.",
    ),
    (
        "Foundations",
        "The first card turned after the reserve is dealt starts a foundation and sets the "
        "starting rank of all four. Build up in suit. " + RANK_CIRCLE,
    ),
    (
        "Tableau",
        "Build down by one rank in any suit; a King may go on an Ace. Any card may be "
        "moved together with the cards on top of it. A card of the starting rank never goes "
        "on a pile, and a pile holds at most thirteen cards. When a pile empties, the top "
        "reserve card fills it at once. A fourth pile opens once the reserve is used up.",
    ),
    (
        "Stock",
        "Each click turns one card onto the waste; the top waste card can be played. The "
        "stock is dealt only once.",
    ),
    ("Hints", "Double-clicking does nothing here: drag every card where it belongs."),
    scoring("Every card played to a foundation scores 10; other moves score nothing.", undo=UNDO_GAIN),
]

GAMES["Gate"] = [
    ("Object", "Move all fifty-two cards onto the four foundations."),
    (
        "Layout",
        "Two posts of five face-up cards stand at the left and right of the table, like the "
        "posts of a gate; between them lie eight tableau piles of one card each and the "
        "four foundations. The rest of the pack is the stock, with the waste beside it.",
    ),
    (
        "Foundations",
        "By default the first card of the pack goes to a foundation and sets the starting "
        "rank; the settings may fix a rank or fill the foundations in. Build up in suit. "
        + RANK_CIRCLE,
    ),
    (
        "Tableau",
        "Build down in alternating colours; a King may go on an Ace. Move a pile's top card "
        "or the whole pile; with 'Can move partial rows' any card with the cards on it. A "
        "card of the starting rank never goes on a pile, and a pile holds at most thirteen "
        "cards.",
    ),
    (
        "Posts",
        "The last card of each post can be played. An empty pile takes only a post card, "
        "unless 'Use waste pile to fill in blank tableau' lets it take any card.",
    ),
    (
        "Stock",
        "Each click turns one card onto the waste. By default the stock goes through only "
        "once; the settings allow recycles.",
    ),
    scoring(
        "A waste or post card played to the tableau scores 5, to a foundation 10; a tableau "
        "card played to a foundation scores 5.",
        "The total is multiplied by a factor from the rules: partial moves, filled-in "
        "foundations or filling spaces from the waste lower it.",
    ),
    settings("the starting card, recycles, partial moves and the rule for spaces"),
]

GAMES["Fortune's Favor"] = [
    ("Object", "Build all four suits up from Ace to King on the foundations."),
    (
        "Layout",
        "The four Aces start the foundations. Twelve tableau piles of one card each lie "
        "below them in two rows; only the top card of a pile shows. The other 36 cards are "
        "the stock, with the waste beside it.",
    ),
    (
        "Tableau",
        "Build down in suit, one card at a time: a Five on the Six of its suit. Only single "
        "cards move. An empty pile can be filled only from the waste. A pile holds at most "
        "thirteen cards.",
    ),
    (
        "Stock",
        "Each click turns one card onto the waste. When the stock is empty you may turn the "
        "waste over once; the cards come again in the same order.",
    ),
    ("Hints", "Double-clicking does nothing here: drag every card where it belongs."),
    scoring("Every card played to a foundation scores 10; other moves score nothing.", undo=UNDO_GAIN),
]

GAMES["Busy Aces"] = [
    ("Object", "Move all 104 cards of the two packs onto the eight foundations."),
    (
        "Layout",
        "Two packs. Twelve tableau piles of one card each lie in two rows, with eight "
        "foundations above them. The rest is the stock, with the waste beside it.",
    ),
    (
        "Foundations",
        "Each foundation starts with a card of the starting rank (an Ace by default) and is "
        "built up in suit to the rank below it: Ace to King.",
    ),
    (
        "Tableau",
        "Only the top card of a pile shows. Build down in suit, one card at a time; a King "
        "may go on an Ace. An empty pile takes any card. A pile holds at most thirteen "
        "cards.",
    ),
    (
        "Stock",
        "Click the stock to turn one card (or up to three, as the settings say) onto the "
        "waste. By default the stock goes through once; the settings allow recycles.",
    ),
    ("Hints", "Double-click a card to send it to a foundation."),
    scoring(
        "A waste card played to the tableau scores 5, to a foundation 10; a tableau card "
        "played to a foundation scores 5; a recycle costs 5.",
        "The total is multiplied by 1.1 with two cards turned, by 1.2 with three, and by "
        "0.9 with the foundations filled in.",
    ),
    settings("the cards turned, recycles, starting card and filled-in foundations"),
]

GAMES["Four Seasons"] = [
    ("Object", "Move all fifty-two cards onto the four foundations."),
    (
        "Layout",
        "Five tableau cards form a cross in the middle of the table, with a foundation in "
        "each corner of the cross. The rest of the pack is the stock, with the waste beside "
        "it.",
    ),
    (
        "Foundations",
        "By default the first card after the cross goes to the top-left foundation and sets "
        "the starting rank; the other three take the cards of that rank. Build up in suit. "
        + RANK_CIRCLE,
    ),
    (
        "Tableau",
        "Build down by one rank in any suit; a King may go on an Ace. Only single cards "
        "move, and only the top card of a pile shows. An empty pile takes any card.",
    ),
    (
        "Stock",
        "Click the stock to turn cards onto the waste (one a click by default). Click the "
        "empty stock to turn the waste over again, as often as the recycles setting allows "
        "(two by default).",
    ),
    ("Hints", "Double-click a card to send it to a foundation."),
    scoring(
        "A waste card played to the tableau scores 5, to a foundation 10; a tableau card "
        "played to a foundation scores 5; a recycle costs 5.",
        "The total is multiplied by 1.1 with two cards turned, by 1.2 with three, and by "
        "0.9 with the foundations filled in.",
    ),
    settings("the cards turned, recycles, starting card and filled-in foundations"),
]

GAMES["Rouge Et Noir"] = [
    ("Object", "Move all 104 cards of the two packs onto the eight foundations."),
    (
        "Layout",
        "Two packs. Eight foundations lie along the top, with the eight Aces already on "
        "them by default. Below them are eight tableau piles of one card each. The rest is "
        "the stock, with the waste beside it.",
    ),
    (
        "Foundations",
        "Build up in suit from the starting rank (Ace by default) to the rank below it.",
    ),
    (
        "Tableau",
        "Build down in alternating colours, red on black and black on red; ranks go round, "
        "so a King may go on an Ace. Only single cards move. An empty pile takes any card; "
        "a pile holds at most thirteen cards.",
    ),
    (
        "Stock",
        "Each click turns one card onto the waste (the settings allow up to three). When the "
        "stock is empty you may turn the waste over once by default.",
    ),
    ("Hints", "Double-click a card to send it to a foundation."),
    scoring(
        "A waste card played to the tableau scores 5, to a foundation 10; a tableau card "
        "played to a foundation scores 5; a recycle costs 5.",
        "The total is multiplied by 0.9 with the foundations filled in (the default), by "
        "1.1 with two cards turned and by 1.2 with three.",
    ),
    settings("the cards turned, recycles, starting card and filled-in foundations"),
]

GAMES["Simplicity"] = [
    ("Object", "Move all fifty-two cards onto the four foundations."),
    (
        "Layout",
        "Twelve tableau piles of one card each lie in two rows, with two foundations at "
        "each side. The rest of the pack is the stock, with the waste beside it.",
    ),
    (
        "Foundations",
        "By default the first card after the tableau goes to a foundation and sets the "
        "starting rank. Build up in suit. " + RANK_CIRCLE,
    ),
    (
        "Tableau",
        "Only the top card of a pile shows. Build down in alternating colours, one card at "
        "a time; a King may go on an Ace. An empty pile takes any card; a pile holds at most "
        "thirteen cards.",
    ),
    (
        "Stock",
        "Click the stock to turn cards onto the waste (one a click by default). Click the "
        "empty stock to turn the waste over again, as often as the recycles setting allows; "
        "the cards then come in the order they first came.",
    ),
    ("Hints", "Double-click a card to send it to a foundation."),
    scoring(
        "A waste card played to the tableau scores 5, to a foundation 10; a tableau card "
        "played to a foundation scores 5; a recycle costs 5.",
        "The total is multiplied by 1.1 with two cards turned, by 1.2 with three, and by "
        "0.9 with the foundations filled in.",
    ),
    settings("the cards turned, recycles, starting card and filled-in foundations"),
]

GAMES["Auld Lang Syne"] = [
    ("Object", "Move all fifty-two cards onto the four foundations."),
    (
        "Layout",
        "Four foundations in a row, four tableau piles below them, and the stock. Each "
        "click on the stock deals one card onto each of the four piles.",
    ),
    (
        "Foundations",
        "Each foundation starts with a card of the starting rank (an Ace by default) and is "
        "built up one rank at a time regardless of suit, thirteen cards in all: Ace, Two "
        "... King. When no starting card is chosen, the first card of the pack goes onto "
        "the first foundation and its rank is the starting rank.",
    ),
    (
        "Play",
        "Only the top card of a pile can be played, and only to a foundation. Click it and "
        "it goes to the first foundation that takes it. Cards are never dragged, and the "
        "stock is dealt only once.",
    ),
    scoring(
        "Every card played to a foundation scores 5.",
        "The total is multiplied by 0.75 with the foundations filled in.",
    ),
    settings("the starting card and filled-in foundations"),
]

CALCULATION_STEPS = (
    "Suits never matter. The first foundation is built up one rank at a time, the second "
    "in steps of two, the third in steps of three and the fourth in steps of four, "
    "counting round after the King (Ace 1, Jack 11, Queen 12, King 13)."
)

GAMES["Calculation"] = [
    ("Object", "Build all fifty-two cards onto the four foundations."),
    (
        "Layout",
        "Four foundations, each begun with one card of a starting pattern (by default Ace, "
        "Two, Three, Four); four waste piles below them; the stock.",
    ),
    (
        "Foundations",
        CALCULATION_STEPS + " With the default pattern:\n"
        "1: A 2 3 4 5 6 7 8 9 10 J Q K\n"
        "2: 2 4 6 8 10 Q A 3 5 7 9 J K\n"
        "3: 3 6 9 Q 2 5 8 J A 4 7 10 K\n"
        "4: 4 8 Q 3 7 J 2 6 10 A 5 9 K\n"
        "A foundation is complete with thirteen cards.",
    ),
    (
        "Play",
        "Click the stock to turn its next card face up. Play it to a foundation or onto any "
        "of the four waste piles; you must place it before turning the next. The top card "
        "of a waste pile can go only to a foundation. There is no redeal, so plan your "
        "waste piles well.",
    ),
    scoring("Every card played to a foundation scores 5."),
    settings("the starting pattern"),
]

GAMES["Four Kings"] = [
    ("Object", "Finish all four foundations with their Kings."),
    (
        "Layout",
        "A row of base cards shows an Ace, a Two, a Three and a Four. Below them the four "
        "foundations start one step further, with a Two, a Four, a Six and an Eight. Then "
        "come the stock and one waste pile.",
    ),
    ("Foundations", CALCULATION_STEPS + " Each foundation ends with its King."),
    (
        "Play",
        "Each click on the stock deals its next card onto the waste pile. The top waste card "
        "can be played to a foundation. When the stock is empty, click it to turn the waste "
        "back into the stock; this may be done twice.",
    ),
    scoring("Every card played to a foundation scores 5."),
]

BUILD_MODES = {
    "suit": "in suit",
    "colour": "in alternating colours",
    "other": "in any suit but the card's own",
}


def forty_thieves_layout(columns, rows, face_down, extra):
    down = ""
    if face_down:
        down = " (the first %s face down)" % ("row" if face_down == 1 else "%d rows" % face_down)
    return (
        "Two packs. %d columns of %d cards each%s lie below the eight foundations. %sThe "
        "rest is the stock, with the waste beside it." % (columns, rows, down, extra)
    )


def forty_thieves_columns(build, partial, face_down):
    text = "Build down " + BUILD_MODES[build] + "; ranks go round, so a King may go on an Ace. "
    if partial:
        text += "Any face-up card may be moved together with the cards on top of it. "
    else:
        text += "Only one card moves at a time. "
    text += "An empty column takes any card. A column holds at most sixteen cards."
    if face_down:
        text += " Click a column of face-down cards to turn its top card."
    return text


def forty_thieves_scoring(factor, take_back, face_down):
    moves = (
        "A waste card played to a column scores 5, to a foundation 10; any other card "
        "played to a foundation scores 5"
    )
    if face_down:
        moves += "; turning a face-down card scores 5"
    moves += (
        "; taking a card back from a foundation onto a column costs 5, and moving a card "
        "from one foundation to another scores nothing." if take_back else "."
    )
    return scoring(moves, "The total is multiplied by %s." % factor)


def forty_thieves_game(columns, rows, face_down, build, partial, factor, layout_extra="",
                       stock="", take_back=False, filled=False):
    foundations = "Each foundation starts with an Ace and is built up in suit to the King."
    if filled:
        foundations = "The eight Aces begin on the foundations; build each up in suit to the King."
    entries = [
        ("Object", "Move all 104 cards of the two packs onto the eight foundations."),
        ("Layout", forty_thieves_layout(columns, rows, face_down, layout_extra)),
        ("Foundations", foundations),
        ("Columns", forty_thieves_columns(build, partial, face_down)),
        (
            "Stock",
            stock or "Each click turns one card onto the waste; the top waste card can be "
            "played. The stock is dealt only once.",
        ),
    ]
    if take_back:
        entries.append(("Take-backs", "The top card of a foundation may be taken back onto a column."))
    entries.append(("Hints", "Double-click a card to send it to a foundation."))
    entries.append(forty_thieves_scoring(factor, take_back, face_down))
    return entries


GAMES["Forty Thieves"] = [
    ("Object", "Move all 104 cards of the two packs onto the eight foundations."),
    (
        "Layout",
        "Two packs. By default ten columns of four face-up cards lie below the eight "
        "foundations; the settings choose five to ten columns, one to five rows and how "
        "many of them are dealt face down. The rest is the stock, with the waste beside it.",
    ),
    (
        "Foundations",
        "Each foundation starts with a card of the starting rank (an Ace by default) and is "
        "built up in suit. " + RANK_CIRCLE,
    ),
    (
        "Columns",
        "Build down in suit; a King may go on an Ace. Only the top card moves unless 'Can "
        "move partial rows' lets any face-up card move with the cards on it. An empty "
        "column takes any card; a column holds at most sixteen cards. Click a column of face-down cards to turn its top card, or "
        "let 'Flip face down cards when available' do it.",
    ),
    (
        "Stock",
        "Each click turns one card onto the waste; the top waste card can be played. By "
        "default the stock is dealt only once; the settings allow recycles (each costs 5).",
    ),
    ("Hints", "Double-click a card to send it to a foundation."),
    scoring(
        "A waste card played to a column scores 5, to a foundation 10; a column card played "
        "to a foundation scores 5; turning a face-down card scores 5.",
        "The total is multiplied by a factor from the rules (1.15 with the defaults): more "
        "rows and face-down rows raise it, fewer columns, partial moves or filled-in "
        "foundations lower it.",
    ),
    settings("the columns, rows, face-down rows, recycles and the other rules"),
]

GAMES["Emperor"] = forty_thieves_game(10, 4, 3, "colour", True, "about 1.26", take_back=True)
GAMES["Indian"] = forty_thieves_game(10, 3, 1, "other", False, "1.155")
GAMES["Limited"] = forty_thieves_game(12, 3, 0, "suit", False, "1.1")
GAMES["Lucas"] = forty_thieves_game(13, 3, 0, "suit", False, "0.99", filled=True)
GAMES["Maria"] = forty_thieves_game(9, 4, 0, "colour", False, "about 1.09")
GAMES["Midshipman"] = forty_thieves_game(9, 4, 2, "colour", True, "about 1.14", take_back=True)
GAMES["Number Ten"] = forty_thieves_game(10, 4, 2, "colour", False, "1.265")
GAMES["Octave"] = forty_thieves_game(
    8, 3, 2, "colour", False, "1.089",
    layout_extra="Eight more cards lie face up in a reserve at the right; a reserve card "
    "can be played anywhere, and an empty reserve slot takes any card. ",
    stock="Click the stock to turn one card onto the waste, but only when the waste is "
    "empty: play each waste card before you turn the next. The stock is dealt only once.",
)
GAMES["Rank and File"] = forty_thieves_game(10, 4, 3, "colour", False, "1.3225")

OPEN_GAME_END = (
    "The game never ends by itself when you are stuck: choose End Game on the Game menu to "
    "give up the deal."
)
NO_DOUBLE_CLICK = ("Hints", "Double-clicking does nothing here: drag every card where it belongs.")
CASTLE_SCORE = scoring("Every card played to a foundation scores 10.", undo=UNDO_GAIN)
CASTLE_ROWS = (
    "Move single cards only, from the end of one row to the end of another. Build down by "
    "one rank regardless of suit; a King may go on an Ace, but an Ace goes only into an "
    "empty row. An empty row takes any card."
)


def castle_game(layout):
    return [
        ("Object", "Build all four suits up from Ace to King on the foundations."),
        ("Layout", layout),
        ("Rows", CASTLE_ROWS),
        ("Foundations", "Build up in suit from the Ace to the King."),
        ("Ending", OPEN_GAME_END),
        NO_DOUBLE_CLICK,
        CASTLE_SCORE,
    ]


GAMES["Beleaguered Castle"] = castle_game(
    "The four Aces stand in a column in the middle as the foundations. The other 48 cards "
    "are dealt face up into eight rows of six, four rows on each side."
)
GAMES["Citadel"] = castle_game(
    "The cards are dealt face up into eight rows, four on each side of the foundations in "
    "the middle. While dealing, every Ace goes straight to a foundation, and every card "
    "that fits on a foundation goes there instead of into its row; each of them, Aces "
    "included, scores 10. A card played home still uses up its row's turn, so some rows "
    "end up shorter than others."
)
GAMES["Streets and Alleys"] = castle_game(
    "The whole pack is dealt face up into eight rows, four on each side of the middle: the "
    "left rows get six cards, the right rows seven. The four foundations in the middle "
    "start empty."
)

FORTRESS_ROWS = (
    "Move single cards only, from the end of one row to the end of another. Build up or "
    "down in suit: a Seven of hearts may go on the Six or the Eight of hearts. An empty "
    "row takes any card."
)

GAMES["Fortress"] = [
    ("Object", "Build all four suits up from Ace to King on the foundations."),
    (
        "Layout",
        "The whole pack is dealt face up into ten rows, five on each side of a column of "
        "four foundations; the top row on each side gets six cards, the others five.",
    ),
    (
        "Rows",
        FORTRESS_ROWS + " A King may go on an Ace in a row, building down, but nothing goes "
        "up onto a King, and an Ace goes only into an empty row.",
    ),
    ("Foundations", "Each foundation starts with an Ace and is built up in suit to the King."),
    NO_DOUBLE_CLICK,
    CASTLE_SCORE,
]

GAMES["Chessboard"] = [
    ("Object", "Build all four suits onto the foundations."),
    (
        "Layout",
        "The whole pack is dealt face up into ten rows, five on each side of a column of "
        "four foundations; the top row on each side gets six cards, the others five.",
    ),
    (
        "Foundations",
        "The first card you move to a foundation sets the starting rank of all four. Build "
        "up in suit from it; after the King comes the Ace, and each foundation ends with "
        "the rank below the starting rank.",
    ),
    (
        "Rows",
        FORTRESS_ROWS + " A card of the starting rank goes only into an empty row; until "
        "that rank is fixed, the Ace counts as the starting rank.",
    ),
    NO_DOUBLE_CLICK,
    CASTLE_SCORE,
]

GAMES["King Albert"] = [
    ("Object", "Build all four suits up from Ace to King on the foundations."),
    (
        "Layout",
        "Nine columns are dealt face up as a triangle, one to nine cards; the last seven "
        "cards form a face-up reserve at the right. Four foundations lie above.",
    ),
    (
        "Columns",
        "Move single cards only. The end card of a column, or any reserve card, may go onto "
        "a column end one rank higher and of the other colour (a King may go on an Ace), "
        "into an empty column, or onto its foundation. An Ace goes only into an empty "
        "column. Nothing is ever put back into the reserve.",
    ),
    ("Foundations", "Build up in suit from the Ace to the King."),
    ("Ending", OPEN_GAME_END),
    NO_DOUBLE_CLICK,
    CASTLE_SCORE,
]

SPIDER_RULES = (
    "Build down by one rank regardless of suit; nothing goes on an Ace, and a King goes only "
    "into an empty column. A run may be moved only when it is of one suit and goes down one "
    "rank at a time. An empty column takes any card or run. A column holds at most thirty "
    "cards."
)
SPIDER_SUIT = (
    "When a column holds a full suit from King down to Ace in one suit, drag the whole run "
    "to a foundation."
)
SPIDER_STOCK = (
    "Each click on the stock deals one card face up onto every column, even onto empty "
    "ones; a column that already holds thirty cards is passed over. Click a column of "
    "face-down cards to turn its top card."
)
SPIDER_SETTINGS = (
    "Settings",
    "Game Settings on the Options menu and Rules on the View menu show and change Spider's "
    "rules; this game always plays with the rules above, and Restart deals it anew.",
)


def spider_scoring(factor):
    return scoring(
        "Every card placed on a foundation scores 5 (65 for a full suit); turning a "
        "face-down card scores 5.",
        factor,
    )


GAMES["Spider"] = [
    ("Object", "Gather all 104 cards of the two packs into eight full suits."),
    (
        "Layout",
        "Fifty-four cards are dealt into ten columns: six in each of the first four, five in "
        "the others. "
        "All but the top card of each column lie face down by default. The other 50 cards "
        "are the stock, and eight foundations wait for the finished suits.",
    ),
    (
        "Columns",
        SPIDER_RULES + " These are the rules with the default starting card, the Ace. The "
        "starting card chosen in the settings takes nothing, and the rank just below it goes "
        "only into an empty column; ranks go round, so with another starting card a King may "
        "go on an Ace. With 'Next card from deck' there is no starting rank: the columns play "
        "as with the Ace.",
    ),
    (
        "Foundations",
        "When a column holds thirteen cards of one suit in sequence (King down to Ace with "
        "the default starting card), drag the whole run to a foundation. With 'Suit must be "
        "assembled before discarding' switched off, single cards may also be built up in suit "
        "on the foundations from the starting card; with 'Next card from deck' single cards "
        "never start a foundation, so only full suits go there.",
    ),
    ("Stock", SPIDER_STOCK),
    spider_scoring(
        "The total is multiplied by a factor from the rules (1.875 with the defaults): "
        "assembled suits and face-down rows raise it."
    ),
    settings("the face-down rows, the starting card and the other rules"),
]

GAMES["Spiderette"] = [
    ("Object", "Gather all fifty-two cards into four full suits."),
    (
        "Layout",
        "One pack. Seven columns are dealt as a triangle of 28 cards with only the top card "
        "of each face up; the other 24 cards are the stock. Four foundations wait for the "
        "finished suits.",
    ),
    ("Columns", SPIDER_RULES),
    ("Foundations", SPIDER_SUIT),
    ("Stock", SPIDER_STOCK),
    spider_scoring("The total is multiplied by 1.875."),
    SPIDER_SETTINGS,
]

GAMES["Will o' the Wisp"] = [
    ("Object", "Gather all fifty-two cards into four full suits."),
    (
        "Layout",
        "One pack. Seven columns of three cards, two face down under one face up; the other "
        "31 cards are the stock. Four foundations wait for the finished suits.",
    ),
    ("Columns", SPIDER_RULES),
    ("Foundations", SPIDER_SUIT),
    ("Stock", SPIDER_STOCK),
    spider_scoring("The total is multiplied by 1.875."),
    SPIDER_SETTINGS,
]

GAMES["Prince Albert"] = [
    ("Object", "Build all four suits up from Ace to King on the foundations."),
    (
        "Layout",
        "Nine columns are dealt as a triangle: the first column holds one card, the ninth "
        "nine, and only the top card of each lies face up. A row of seven face-up reserve "
        "cards lies above them, and the four foundations at the left.",
    ),
    (
        "Columns",
        "Move single cards only. A column's top card, or any reserve card, may go onto a "
        "column top one rank higher and of the other colour (a King may go on an Ace), into "
        "an empty column, or onto its foundation. An Ace never goes onto a card, only into "
        "an empty column or onto a foundation. Click a column of face-down cards to turn "
        "its top card.",
    ),
    ("Foundations", "Build up in suit from the Ace to the King."),
    ("Hints", "Double-click a card to send it to a foundation."),
    scoring("Every card played to a foundation scores 5; turning a face-down card scores 5."),
]

GAMES["Scorpion"] = [
    (
        "Object",
        "Arrange the whole pack in four columns, each holding one suit in order from the "
        "King down to the Ace.",
    ),
    (
        "Layout",
        "Seven columns of seven cards. In the four left columns the three bottom cards lie "
        "face down. The last three cards are the stock. There are no foundations.",
    ),
    (
        "Columns",
        "Any face-up card may be moved together with all the cards on top of it, onto the "
        "card one rank higher of its own suit at the end of another column: a Six of clubs "
        "goes on the Seven of clubs, and a King on the Ace of its suit. Only a King, with "
        "the cards on it, may go into an empty column. A run of more than thirteen cards "
        "is too long to pick up. Click a column of face-down cards to turn its top card.",
    ),
    (
        "Stock",
        "One click on the stock deals its three cards onto the ends of the first three "
        "columns. Use it when you are stuck.",
    ),
    scoring(
        "Moves score nothing, so your score comes from your speed and the win bonus.",
        undo=UNDO_GAIN,
    ),
]

SIR_TOMMY_PLAY = (
    "Click the stock to turn its next card, then drag that card onto any of the four waste "
    "piles; you must place it before turning the next. Only the top card of a waste pile can "
    "be played, and only to a foundation: click it and it goes to the first foundation that "
    "takes it, and the cards under it follow where they can."
)
SIR_TOMMY_TIMING = (
    "Cards may be played to the foundations at the start, after every fourth card you "
    "place on the waste piles, and once the last card of the stock has been placed; in "
    "between, a click on a waste pile is refused."
)

GAMES["Sir Tommy"] = [
    ("Object", "Build four foundations from Ace up to King, regardless of suit."),
    (
        "Layout",
        "Four foundations, four waste piles below them (one card is dealt onto each), and "
        "the stock at the left.",
    ),
    ("Foundations", "Any Ace starts a foundation; build up one rank at a time in any suit."),
    ("Play", SIR_TOMMY_PLAY),
    ("Timing", SIR_TOMMY_TIMING),
    ("Stock", "The stock is dealt only once."),
    scoring("Every card played to a foundation scores 10.", undo=UNDO_GAIN),
]

GAMES["Puss In Corner"] = [
    ("Object", "Build the four foundations up from Ace to King by colour."),
    (
        "Layout",
        "The four Aces start the foundations. Below them lie four waste piles (one card is "
        "dealt onto each), and the stock at the left.",
    ),
    (
        "Foundations",
        "Build up one rank at a time in the colour of the foundation's Ace: a red Two of "
        "either red suit on a red Ace.",
    ),
    ("Play", SIR_TOMMY_PLAY),
    ("Timing", SIR_TOMMY_TIMING),
    (
        "Stock",
        "Once the stock is empty, and no card is waiting to be placed, you may click it once "
        "to gather all the waste piles back into the stock and go through it again.",
    ),
    scoring("Every card played to a foundation scores 10.", undo=UNDO_GAIN),
]

CRIBBAGE_COUNT = [
    (
        "Counting",
        "A hand is four cards plus the starter. Every combination of cards adding up to 15 "
        "scores 2 (picture cards count 10, an Ace 1). Every pair scores 2, so three of a "
        "kind score 6 and four score 12. A run of three or more ranks in a row scores 1 a "
        "card, and each run counts again for every extra card of a rank in it; the Ace is "
        "low only (A-2-3 is a run, Q-K-A is not). Four cards of one suit score 4, or 5 when "
        "the starter matches. A Jack of the starter's suit scores 1 ('his nobs').",
    ),
]
SCORE_ONLY_GAME = (
    "There is no time limit and no win bonus: the score is the points alone. A game counts "
    "as won when its score enters the high-score table."
)

GAMES["Cribbage Solitaire I"] = [
    ("Object", "Score as many points as you can with six rounds of cribbage hands."),
    (
        "Play",
        "Each round deals you six cards and puts two more face down into a four-card crib. "
        "Drag two of your six cards into the crib's empty places. Then a starter card is cut "
        "from the pack, and your remaining four cards and the crib are each scored with it.",
    ),
] + CRIBBAGE_COUNT + [
    ("Ending", "The game ends when the pack can no longer supply a round."),
    ("Scoring", "Your score is the total of all hands and cribs. " + UNDO_COST + " " + SCORE_ONLY_GAME),
]

GAMES["Cribbage Solitaire II"] = [
    ("Object", "Score as many points as you can on a 4 x 4 grid of cribbage hands."),
    (
        "Play",
        "Cards are turned one at a time from the stock. Click an empty square (or drag the "
        "card there) to place it. The first card may go anywhere; every later card must go "
        "on an empty square next to a card already placed, sideways, up, down or "
        "diagonally.",
    ),
    (
        "Reserves",
        "The settings may give you up to three reserve piles holding one to five cards each. "
        "Dragging a turned card onto a reserve keeps it for later, at a cost of 3 points; "
        "the top reserve card may later be placed on the grid.",
    ),
    (
        "Ending",
        "When the grid is full, a starter card is turned and each of the four rows and four "
        "columns is scored as a cribbage hand with the starter. The starter stays face up "
        "beside the grid, each row's score is shown at its left and each column's above it.",
    ),
] + CRIBBAGE_COUNT + [
    ("Scoring", "Your score is the total of the eight lines, less the reserve costs. " + UNDO_COST + " " + SCORE_ONLY_GAME),
    settings("the reserve piles"),
]

GAMES["Poker Solitaire"] = [
    ("Object", "Score as many points as you can with ten poker hands on a 5 x 5 grid."),
    (
        "Play",
        "Cards are turned one at a time from the stock. Click any empty square (or drag the "
        "card there) to place it. The settings may give you up to three reserve piles of one "
        "to five cards; a card kept on a reserve costs 3 points and may be placed later.",
    ),
    (
        "Ending",
        "When all 25 squares are full, the five rows and the five columns are each scored "
        "as a poker hand. The Ace is high only: 10-J-Q-K-A is a straight, A-2-3-4-5 is not.",
    ),
    (
        "Hands",
        "American and English points:\n"
        "Royal flush 100 / 30\n"
        "Straight flush 75 / 30\n"
        "Four of a kind 50 / 16\n"
        "Full house 25 / 10\n"
        "Flush 20 / 5\n"
        "Straight 15 / 12\n"
        "Three of a kind 10 / 6\n"
        "Two pairs 5 / 3\n"
        "One pair 2 / 1",
    ),
    ("Scoring", "Your score is the total of the ten hands, less the reserve costs. " + UNDO_COST + " " + SCORE_ONLY_GAME),
    settings("the reserve piles and the American or English table"),
]

PYRAMID_PLAY = (
    "Click two cards whose values total 13 to remove them together (Ace 1, Jack 11, Queen "
    "12, King 13): a Six with a Seven, an Ace with a Queen. A King is removed alone with one "
    "click. Click a selected card again to let it go."
)
PYRAMID_FREE = (
    "You may use any pyramid card that no card below covers, the card just turned from the "
    "stock, and the top card of the waste pile."
)
PYRAMID_STOCK = (
    "Click the stock to turn its next card; the card turned before it goes onto the waste "
    "pile."
)
PYRAMID_SCORE = "A pair scores 5 and a King 3."

GAMES["Pyramid I"] = [
    ("Object", "Clear the pyramid by removing its cards in pairs that total 13."),
    (
        "Layout",
        "A pyramid of 28 cards in seven rows (or 21 in six rows, as the settings choose) "
        "lies face up, each row overlapping the one above. The rest of the pack is the "
        "stock, with the turned card and the waste pile beside it.",
    ),
    ("Play", PYRAMID_PLAY),
    ("Free cards", PYRAMID_FREE),
    (
        "Stock",
        PYRAMID_STOCK + " By default the stock goes through once; the settings allow "
        "recycles, each costing 10 points.",
    ),
    ("Winning", "You win as soon as the pyramid is empty, even with cards left in the stock."),
    scoring(
        PYRAMID_SCORE,
        "The total is multiplied by 1.5 with seven rows and by 1.0 with six.",
    ),
    settings("the number of rows and recycles"),
]

GAMES["Pyramid II"] = [
    ("Object", "Clear the pyramid by removing its cards in pairs that total 13."),
    (
        "Layout",
        "A pyramid of 28 cards in seven rows lies face up, with an extra row of seven cards "
        "beneath it that covers nothing. The other 17 cards are the stock, with the turned "
        "card and the waste pile beside it.",
    ),
    ("Play", PYRAMID_PLAY),
    ("Free cards", PYRAMID_FREE + " Every card of the extra row is free."),
    ("Stock", PYRAMID_STOCK + " The stock goes through only once."),
    (
        "Winning",
        "You win as soon as the pyramid is empty, even with cards left in the extra row or "
        "the stock.",
    ),
    scoring(PYRAMID_SCORE, "The total is multiplied by 1.125."),
    (
        "Settings",
        "Game Settings on the Options menu changes the rules of Pyramid I; Pyramid II always "
        "plays seven rows with the extra row and no recycles. Rules on the View menu shows the "
        "rules Pyramid II plays.",
    ),
]

GAMES["Golf"] = [
    ("Object", "Clear all the columns onto the single foundation pile."),
    (
        "Layout",
        "Seven columns of five face-up cards (or six of six, as the settings choose). Below "
        "them lie the stock and the foundation pile. Undo brings a deal back in the layout "
        "it was dealt in, even after a restart in the other layout.",
    ),
    (
        "Play",
        "Click the exposed card of a column to play it onto the foundation when it is one "
        "rank above or below the foundation's top card, whatever its suit: a Seven or a "
        "Nine on an Eight. Nothing goes on a King, unless 'Wrap around' lets a King and an "
        "Ace follow each other.",
    ),
    (
        "Stock",
        "Click the stock to turn its next card onto the foundation; it may be of any rank. "
        "With 'Flip first card' the first stock card is turned at the start.",
    ),
    (
        "Ending",
        "You win as soon as every column is empty, even with cards left in the stock. "
        "Otherwise the game ends when the stock is empty and no column card fits.",
    ),
    scoring(
        "Every card played from a column scores 5, but only 2 when it goes onto a King or "
        "is a King going onto an Ace.",
        "The total is multiplied by 0.95 with seven columns of five.",
    ),
    settings("the layout, wrap-around and the first turned card"),
]

GAMES["Monte Carlo"] = [
    ("Object", "Remove every card from the table in pairs."),
    (
        "Layout",
        "The cards lie face up in a grid of five columns and five rows (three to five rows, "
        "as the settings choose). The rest of the pack is the stock.",
    ),
    (
        "Play",
        "Click two cards of the same rank that touch each other, side by side, above and "
        "below or diagonally, and they are removed. Click a selected card again to let it "
        "go.",
    ),
    (
        "Closing up",
        "The remaining cards then move up to close the gaps, in reading order, and the "
        "grid is filled again from the stock. With 'Only shift cards after all possible "
        "moves' (the default) this happens only once no touching pair is left.",
    ),
    scoring(
        "Every pair scores 5.",
        "The total is multiplied by 1.5 with three rows, 1.2 with four, and by a further "
        "1.35 when cards close up only after all moves.",
    ),
    settings("the rows and when the cards close up"),
]

GAMES["Accordion"] = [
    ("Object", "Squeeze the whole pack into a single pile."),
    (
        "Layout",
        "All fifty-two cards lie face up in one long line, shown in rows of eleven and read "
        "from left to right, row after row.",
    ),
    (
        "Play",
        "Drag a card onto the card just to its left, or onto the third card to its left, "
        "when the two have the same rank or the same suit. The moved card takes that "
        "place and the card beneath leaves the game. Gaps do not count when you count to "
        "the left.",
    ),
    ("Winning", "You win when only one card is left."),
    scoring("Every move scores 5."),
]

GAMES["Baroness"] = [
    ("Object", "Remove every card by pairing cards that total 13."),
    (
        "Layout",
        "Five piles of one card each and the stock. Only the top card of a pile shows.",
    ),
    (
        "Play",
        "Click the top cards of two piles whose values total 13 to remove them (Ace 1, Jack "
        "11, Queen 12, King 13). Click a King to remove it alone. Click a selected card "
        "again to let it go.",
    ),
    (
        "Stock",
        "Each click on the stock deals one card onto each of the five piles. The last two "
        "cards go to two extra piles at the side.",
    ),
    scoring("A pair scores 5 and a King 3."),
]

GAMES["Betrothal"] = [
    ("Object", "Bring the Queen and the King of her suit side by side."),
    (
        "Layout",
        "The Queen of one suit starts a row at the right of the table. Her King of the same "
        "suit is always the last card of the stock.",
    ),
    (
        "Play",
        "Each click on the stock adds its next card to the end of the row. Whenever one card "
        "lies between two cards of the same value or the same suit, it is removed; whenever "
        "two cards lie between such a pair, both are removed. The game does the removing "
        "itself, again and again, and the row closes up.",
    ),
    (
        "Winning",
        "You win when the King arrives and ends up right next to the Queen. The game ends "
        "when the stock is empty.",
    ),
    scoring("Every removal scores 5.", undo=UNDO_GAIN),
]

GAMES["Block Solitaire"] = [
    ("Object", "Remove all forty cards in pairs that total 11."),
    (
        "Layout",
        "A pack without Jacks, Queens and Kings: forty cards. Twelve of them lie face up "
        "in a block of three rows of four; the rest is the stock.",
    ),
    (
        "Play",
        "Click two cards whose values total 11 (an Ace counts 1) to remove them: a Four "
        "with a Seven, an Ace with a Ten. The gaps are filled from the stock at once.",
    ),
    ("Ending", "The game ends when no two cards in the block total 11."),
    scoring("Every pair scores 10."),
]

GAMES["Decade"] = [
    ("Object", "Remove cards in threes until only one card is left."),
    (
        "Layout",
        "The whole pack lies face up in one line of 52 cards, shown in four rows of "
        "thirteen and read from left to right, row after row.",
    ),
    (
        "Play",
        "Click three neighbouring cards of the line whose values total 10, 20 or 30 to "
        "remove them: an Ace counts 1, picture cards 10. The line then closes up. Click a "
        "selected card again to let it go.",
    ),
    ("Winning", "You win when one card is left; the game ends when no three neighbours fit."),
    scoring("Every three cards removed score 10.", undo=UNDO_GAIN),
]

GAMES["Idiot's Delight"] = [
    ("Object", "End with only the four Aces left, one in each column."),
    (
        "Layout",
        "Four columns and the stock. Each click on the stock deals one card onto every "
        "column.",
    ),
    (
        "Play",
        "Click the top cards of two columns of the same suit: the lower one is discarded "
        "(Aces rank high, so an Ace is never discarded). To move a card into an empty "
        "column, click the card and then the empty column, or double-click the card to move "
        "it into the first empty column from the left; one Undo takes the double-click back.",
    ),
    ("Ending", "The game ends when the stock is empty and no discard or move is left."),
    scoring("Every discard scores 5.", undo=UNDO_GAIN),
]

GAMES["Nestor"] = [
    ("Object", "Clear all eight columns by removing cards of the same value in pairs."),
    (
        "Layout",
        "Forty-eight cards are dealt face up into eight columns of six, so that no column "
        "holds two cards of the same value. The four cards left are the stock.",
    ),
    (
        "Play",
        "Click the exposed bottom cards of two columns that have the same value to remove "
        "them. Click the stock to turn a card onto the pile beside it; the pile's top card "
        "pairs like any exposed card.",
    ),
    (
        "Winning",
        "You win when the eight columns are empty and every card has been turned, even with "
        "cards left on the pile.",
    ),
    scoring("Every pair scores 5.", undo=UNDO_GAIN),
]

GAMES["Simple Addition"] = [
    ("Object", "Remove every card of the pack."),
    (
        "Layout",
        "Thirteen cards lie face up in a row; the rest of the pack is the stock.",
    ),
    (
        "Play",
        "Click two number cards whose values total 10 (an Ace counts 1) to remove them: a "
        "Three with a Seven. The Ten, Jack, Queen and King of one suit are removed together "
        "when you have selected all four. Every gap is filled from the stock at once.",
    ),
    ("Ending", "The game ends when no pair and no set of four court cards is left."),
    scoring("A pair scores 10 and a set of four court cards 20."),
]

GAMES["Take Fourteen"] = [
    ("Object", "Clear all twelve columns by removing cards in pairs that total 14."),
    (
        "Layout",
        "The whole pack is dealt face up into twelve columns: four of five cards and eight "
        "of four.",
    ),
    (
        "Play",
        "Click the exposed bottom cards of two columns whose values total 14 to remove them "
        "(Ace 1, Jack 11, Queen 12, King 13): a King with an Ace, a Six with an Eight.",
    ),
    ("Ending", "The game ends when no two exposed cards total 14."),
    scoring("Every pair scores 10."),
]
