/*
 * Schema version 23 belongs to a step developed beside version 24; this empty
 * step stands in for it until the two meet, and goes when that step arrives.
 */
