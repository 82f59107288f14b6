; Ein Startprogramm, das zwei Bloecke mit einer gemeinsamen Kopierroutine
; an ihren Laufort bringt: die Register in anderer Reihenfolge geladen, der
; erste Block per CALL gerufen, der zweite per JP betreten.
BLKA    EQU 0F800h
ADIFF   EQU BLKA-blocka
BLKB    EQU 0E000h
BDIFF   EQU BLKB-blockb
        ORG 3000h
        JP begin
        DEFB 0,9,'M',0Dh
begin:  LD SP,1856h
        LD DE,BLKA
        LD BC,blockaend-blocka
        LD HL,blocka
        CALL move
        LD BC,blockbend-blockb
        LD HL,blockb
        LD DE,BLKB
        CALL move
        CALL BLKA
        JP BLKB
move:   LDIR
        RET
; Block A: Tastatur lesen, Grossbuchstaben, ab F800h
blocka: IN A,(04h)
        BIT 7,A
        JR Z,blocka
        AND 7Fh
        CP 'a'
        JR C,keyok
        SUB 20h
keyok:  LD (lastkey+ADIFF),A
        RET
lastkey:
        DEFB 0
blockaend:
; Block B: die Hauptschleife, ab E000h
blockb: CALL BLKA
        LD A,(lastkey+ADIFF)
        CP 'Q'
        JR Z,quit
        RST 10h
        LD HL,(chars+BDIFF)
        INC HL
        LD (chars+BDIFF),HL
        JR blockb
quit:   RST 18h
        DEFM "END","E"+80h
        RET
chars:  DEFW 0
blockbend:
        END
