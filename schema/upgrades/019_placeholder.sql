/*
 * Schema version 19 changes nothing here: the number belongs to a change made
 * alongside the provider amounts (021), whose own step takes the place of this file.
 */
