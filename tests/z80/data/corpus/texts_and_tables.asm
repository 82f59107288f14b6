; Texte mit Bit 7 am letzten Buchstaben, ueber Zeiger ausgegeben, und
; Datentabellen, die sich wie Befehle lesen lassen: Zeichenmuster, Tonhoehen,
; Zaehler. Hier darf nichts davon Code werden.
        ORG 2000h
        JP main
        DEFB 0,9,'T',0Dh
main:   LD HL,menu
        CALL print7
        LD HL,question
        CALL print7
        RST 08h
        SUB '1'
        JR C,main
        CP 3
        JR NC,main
        LD L,A
        LD H,0
        ADD HL,HL
        LD DE,notes
        ADD HL,DE
        LD E,(HL)
        INC HL
        LD D,(HL)
        CALL tone
        LD HL,pattern
        LD DE,1000h
        LD BC,0008h
        LDIR
        JR main
print7: LD A,(HL)
        AND 7Fh
        RST 10h
        BIT 7,(HL)
        INC HL
        JR Z,print7
        RET
tone:   LD B,20h
tl:     LD A,D
        OUT (05h),A
        PUSH DE
td:     DEC DE
        LD A,D
        OR E
        JR NZ,td
        POP DE
        DJNZ tl
        RET
menu:   DEFM "1 TIEF  2 MITTEL  3 HOC","H"+80h
question:
        DEFM "WAEHLE RICHTI","G"+80h
notes:  DEFW 0C31h,0A3Dh,0824h,0620h
pattern:
        DEFB 3Ch,42h,0A5h,81h,0A5h,99h,42h,3Ch
        DEFB 18h,3Ch,7Eh,0DBh,0FFh,24h,5Ah,0A5h
        DEFB 00h,66h,0FFh,0FFh,7Eh,3Ch,18h,00h
counts: DEFB 1,2,3,5,8,13,21,34,55,89,144,233
        DEFB 21h,00h,20h,0C9h,3Eh,01h,0C9h,00h
        DEFB 0CDh,10h,20h,0C3h,00h,20h,11h,22h
        END
