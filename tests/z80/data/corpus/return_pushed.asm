; Ein Zeileneditor, der seine Ausgaberoutinen nicht ruft, sondern
; anspringt: vorher legt er die Adresse, an der es weitergeht, selbst auf
; den Stapel (LD DE,weiter / PUSH DE), laedt noch das Zeichen oder den Text
; und springt mit JP. Der Code hinter der Rueckkehr wird nur so erreicht.
CURSOR  EQU 1800h
        ORG 3400h
        JP anfang
        DEFB 0,9,'Z',0Dh
anfang: LD SP,1856h
        LD DE,kopf
        PUSH DE
        LD HL,titel
        JP text
kopf:   LD BC,zurueck
        PUSH BC
        LD A,'>'
        JP zeichen
zurueck:
        RST 08h
        CP 03h
        JR Z,ende
        CP 0Dh
        JR Z,neu
        LD IX,weiter
        PUSH IX
        LD C,A
        LD A,C
        JP zeichen
weiter: JR zurueck
neu:    LD HL,kopf
        PUSH HL
        LD A,0Dh
        JP zeichen
ende:   RST 38h
; Ausgabe eines Textes bis 00h, HL zeigt darauf
text:   LD A,(HL)
        OR A
        RET Z
        RST 10h
        INC HL
        JR text
; Ausgabe des Zeichens in A
zeichen:
        PUSH HL
        RST 10h
        LD HL,(CURSOR)
        POP HL
        RET
titel:  DEFM "ZEILENEDITOR"
        DEFB 0Dh,0
        END
