/*
 * Schema version 14: the journal entries. Their tables come with the journal
 * entry modules; until then this step changes nothing.
 */
